// The states that take the companion across the map.
#pragma once

#include <deque>
#include <vector>

#include "game/companion/vuzi_state.h"
#include "game/map/manager/a_path.h"

/// Follows a path to the target, and plans again when that is moved.
class VuziWalk : public VuziStateMachine_Base {
 public:
  void OnLeave() override;
  void OnFixedUpdate() override;

 protected:
  VuziWalk(VuziBehavior id, bool runs) : VuziStateMachine_Base(id), runs_(runs) {}
  void Begin() override;
  /// Ends by calling `Follow`, or by switching to another state.
  virtual void PlanPath() = 0;
  void Follow(const std::vector<A_Point>& path);
  void EndWalk();
  bool IsUnderWay() const { return needMove_ || !moveList_.empty(); }

 private:
  enum class VuziStateMachineMoveType { MoveStart, Moving, MoveEnd };

  void Replan();
  void Step();
  void TakeNextCell();
  void PlayGait();

  bool runs_;
  VuziStateMachineMoveType moveType_ = VuziStateMachineMoveType::MoveStart;
  std::deque<A_Point> moveList_;
  A_Point curTargetPoint_;
  bool needMove_ = false;
  std::int64_t exitTimer_ = 0;  ///< When the walk's last steps end.
  /// The target again, which must be unsubscribed from even after it has gone back to its pool.
  Handle<MapObject> watched_;
};

class VuziStateMachine_Move : public VuziWalk {
 public:
  VuziStateMachine_Move() : VuziWalk(VuziBehavior::Move, false) {}

 private:
  void PlanPath() override;
  Point Destination() const;
  void NextState_BaseCamp() override;
  void NextState_VisitOthers() override;
  void NextState_FightDefMap() override;
  void NextState_FightSceneMap() override;
};

/// A short, fast run.
class VuziStateMachine_AwayShock : public VuziWalk {
 public:
  VuziStateMachine_AwayShock() : VuziWalk(VuziBehavior::AwayChock, true) {}
  void OnFixedUpdate() override;

 private:
  void Begin() override;
  void PlanPath() override;
  void NextState_BaseCamp() override;

  std::int64_t awayTime_ = 0;
};

class VuziStateMachine_Teleport : public VuziStateMachine_Base {
 public:
  VuziStateMachine_Teleport() : VuziStateMachine_Base(VuziBehavior::Teleport) {}
  void OnFixedUpdate() override;

 private:
  enum class TeleportType { Nil, Start, End };

  void Begin() override;
  void NextState_BaseCamp() override;
  void NextState_VisitOthers() override;
  void NextState_FightDefMap() override;
  void NextState_FightSceneMap() override;

  TeleportType teleportType_ = TeleportType::Nil;
  // When the companion has vanished, and when it has appeared again.
  std::int64_t teleportStartTime_ = 0;
  std::int64_t teleportEndTime_ = 0;
  Point targetPoint_;
};

/// Walks into its house, rests there and walks out again.
class VuziStateMachine_HouseRest : public VuziStateMachine_Base {
 public:
  VuziStateMachine_HouseRest() : VuziStateMachine_Base(VuziBehavior::HouseRest) {}
  void OnLeave() override;
  void OnFixedUpdate() override;

 private:
  enum class Phase { Nil, WalkIn, Rest, WalkOut };

  void Begin() override;
  void WalkTo(Point cell, std::string_view animation, Phase phase);
  void NextState_BaseCamp() override;

  Phase phase_ = Phase::Nil;
  A_Point curTargetPoint_;
  float restSeconds_ = 0;
  Handle<MapObject> house_;
};

/// Jumps into the keep as a battle starts, and stays there.
class VuziStateMachine_EnterBaseCamp : public VuziStateMachine_Base {
 public:
  VuziStateMachine_EnterBaseCamp() : VuziStateMachine_Base(VuziBehavior::EnterBaseCamp) {}

 private:
  void Begin() override;
};
