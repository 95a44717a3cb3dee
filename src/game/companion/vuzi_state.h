// What all states of the companion share: whom they are about, the facing, and the choice of a successor by scene.
#pragma once

#include "base/point.h"
#include "game/companion/state_machine.h"
#include "game/companion/vuzi_direction_type.h"

// The companion's animations, as its rig names them. Each comes in a pair: _1 faces down the screen (its name ends in
// "_z"), _2 faces up.
namespace VuziAnimations {
inline constexpr std::string_view Vuzi_Animation_Idle_1 = "idle_z";
inline constexpr std::string_view Vuzi_Animation_Idle_2 = "idle";
inline constexpr std::string_view Vuzi_Animation_Walk_Start_1 = "move_z";
inline constexpr std::string_view Vuzi_Animation_Walk_Start_2 = "move";
inline constexpr std::string_view Vuzi_Animation_Walk_1 = "move2_z";
inline constexpr std::string_view Vuzi_Animation_Walk_2 = "move2";
inline constexpr std::string_view Vuzi_Animation_Walk_End_1 = "move3_z";
inline constexpr std::string_view Vuzi_Animation_Walk_End_2 = "move3";
inline constexpr std::string_view Vuzi_Animation_Walk_Away_1 = "move4_z";
inline constexpr std::string_view Vuzi_Animation_Walk_Away_2 = "move4";
inline constexpr std::string_view Vuzi_Animation_Eat_1 = "eat_z";
inline constexpr std::string_view Vuzi_Animation_Eat_2 = "eat";
inline constexpr std::string_view Vuzi_Animation_BlindBox_1 = "happy_z";
inline constexpr std::string_view Vuzi_Animation_BlindBox_2 = "happy";
inline constexpr std::string_view Vuzi_Animation_JumpBaseCamp_1 = "jump_z";
inline constexpr std::string_view Vuzi_Animation_JumpBaseCamp_2 = "jump";
inline constexpr std::string_view Vuzi_Animation_Delivery_Start_1 = "delivery_z";
inline constexpr std::string_view Vuzi_Animation_Delivery_Start_2 = "delivery";
inline constexpr std::string_view Vuzi_Animation_Delivery_End_1 = "delivery2_z";
inline constexpr std::string_view Vuzi_Animation_Delivery_End_2 = "delivery2";
inline constexpr std::string_view Vuzi_Animation_Fear_Start_1 = "fear_z";
inline constexpr std::string_view Vuzi_Animation_Fear_Start_2 = "fear";
inline constexpr std::string_view Vuzi_Animation_Fear_1 = "fear2_z";
inline constexpr std::string_view Vuzi_Animation_Fear_2 = "fear2";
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
  VuziBehavior PrevState() const { return prevState_; }

  // These two give the moment at which one pass ends, in milliseconds of the server's clock.
  /// In the view that suits the facing.
  std::int64_t AnimationPlay(std::string_view anim1, std::string_view anim2, bool loop);
  /// The last steps of a walk, once; gives when they end.
  std::int64_t PlayMoveAnimationEnd() {
    return AnimationPlay(VuziAnimations::Vuzi_Animation_Walk_End_1, VuziAnimations::Vuzi_Animation_Walk_End_2, false);
  }
  std::int64_t Play(std::string_view animation, bool loop);
  void SetMirrored(bool mirrored);
  bool FacesUp() const;
  /// Tells whether the facing has changed.
  bool Face(Vec2 position);
  bool HasReached(Vec2 position) const;

  static std::int64_t Now();

 private:
  VuziBehavior id_;
  VuziBehavior prevState_ = VuziBehavior::VuziBehaveStart;
  Loan<MapObject> vuzi_, target_;
};
