// What all states of the companion share: whom they are about, the facing, and the choice of a successor by scene.
#pragma once

#include "base/point.h"
#include "game/companion/state_machine.h"
#include "game/companion/vuzi_direction_type.h"

/// The two views of one animation: facing down the screen (its name ends in "_z"), and facing up.
struct VuziAnimation {
  std::string_view front, back;
};

namespace VuziAnimations {
inline constexpr VuziAnimation Vuzi_Animation_Idle{"idle_z", "idle"};
inline constexpr VuziAnimation Vuzi_Animation_Walk_Start{"move_z", "move"};
inline constexpr VuziAnimation Vuzi_Animation_Walk{"move2_z", "move2"};
inline constexpr VuziAnimation Vuzi_Animation_Walk_End{"move3_z", "move3"};
inline constexpr VuziAnimation Vuzi_Animation_Walk_Away{"move4_z", "move4"};
inline constexpr VuziAnimation Vuzi_Animation_Eat{"eat_z", "eat"};
inline constexpr VuziAnimation Vuzi_Animation_BlindBox{"happy_z", "happy"};
inline constexpr VuziAnimation Vuzi_Animation_JumpBaseCamp{"jump_z", "jump"};
inline constexpr VuziAnimation Vuzi_Animation_Delivery_Start{"delivery_z", "delivery"};
inline constexpr VuziAnimation Vuzi_Animation_Delivery_End{"delivery2_z", "delivery2"};
inline constexpr VuziAnimation Vuzi_Animation_Fear_Start{"fear_z", "fear"};
inline constexpr VuziAnimation Vuzi_Animation_Fear{"fear2_z", "fear2"};
}  // namespace VuziAnimations

/// Equal coordinates count as left and as down.
VuziDirectionType GetVuziDirectionType(Vec2 pos, Vec2 targetPos);

class VuziStateMachine_Base : public Object, public IState {
 public:
  explicit VuziStateMachine_Base(VuziBehavior id) : id_(id) {}
  VuziBehavior StateId() const final { return id_; }
  void OnEnter(IState* previous, Loan<MapObject> vuzi, Loan<MapObject> target) final;

 protected:
  virtual void Begin() = 0;
  /// Ends the state, unless the scene has no successor for it.
  void NextState();
  virtual void NextState_BaseCamp() {}
  virtual void NextState_VisitOthers() {}
  virtual void NextState_FightDefMap() {}
  virtual void NextState_FightSceneMap() {}

  const Loan<MapObject>& Vuzi() const { return vuzi_; }
  /// Empty once it has left the map.
  const Loan<MapObject>& Target() const { return target_; }
  VuziBehavior Previous() const { return previous_; }

  // These two give the moment at which one pass ends, in milliseconds of the server's clock.
  /// In the view that suits the facing.
  std::int64_t AnimationPlay(const VuziAnimation& animation, bool loop);
  /// The last steps of a walk, once; gives when they end.
  std::int64_t PlayMoveAnimationEnd() { return AnimationPlay(VuziAnimations::Vuzi_Animation_Walk_End, false); }
  std::int64_t Play(std::string_view animation, bool loop);
  void SetMirrored(bool mirrored);
  bool FacesUp() const;
  /// Tells whether the facing has changed.
  bool Face(Vec2 position);
  bool HasReached(Vec2 position) const;

  static std::int64_t Now();

 private:
  VuziBehavior id_;
  VuziBehavior previous_ = VuziBehavior::VuziBehaveStart;
  Loan<MapObject> vuzi_, target_;
};
