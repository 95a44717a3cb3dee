// The states in which the companion stays where it is and does something.
#pragma once

#include "game/companion/vuzi_state.h"

struct SkeletonEvent;

/// Asks for its successor on every step from a moment on.
class VuziTimedState : public VuziStateMachine_Base {
 public:
  using VuziStateMachine_Base::VuziStateMachine_Base;
  void OnFixedUpdate() override;

 protected:
  /// When the clock's whole seconds have gone up by that many.
  void EndInSeconds(int seconds);
  void EndAt(std::int64_t milliseconds) { end_ = milliseconds; }
  virtual void OnTimeUp() { NextState(); }

 private:
  std::int64_t end_ = 0;
};

class VuziStateMachine_Idle : public VuziTimedState {
 public:
  VuziStateMachine_Idle() : VuziTimedState(VuziBehavior::Idle) {}

 private:
  void Begin() override;
  void NextState_VisitOthers() override;
  void NextState_FightDefMap() override;
  void NextState_FightSceneMap() override;
};

class VuziStateMachine_GridRest : public VuziTimedState {
 public:
  VuziStateMachine_GridRest() : VuziTimedState(VuziBehavior::GridRest) {}

 private:
  void Begin() override;
  void NextState_VisitOthers() override;
  void NextState_FightDefMap() override;
};

class VuziStateMachine_Feed : public VuziTimedState {
 public:
  VuziStateMachine_Feed() : VuziTimedState(VuziBehavior::Feed) {}
  void OnLeave() override;

 private:
  void Begin() override;
  void OnAnimationEvent(const SkeletonEvent& event);
  void NextState_BaseCamp() override;

  /// The food, while this state holds it locked.
  Loan<MapObject> meal_;
};

/// Sulks for a moment when its food is moved about too often.
class VuziStateMachine_Angry : public VuziTimedState {
 public:
  VuziStateMachine_Angry() : VuziTimedState(VuziBehavior::Angry) {}

 private:
  void Begin() override;
  void NextState_BaseCamp() override;
};

class VuziStateMachine_EatFull : public VuziStateMachine_Base {
 public:
  VuziStateMachine_EatFull() : VuziStateMachine_Base(VuziBehavior::EatFull) {}

 private:
  void Begin() override;
  void NextState_VisitOthers() override;
  void NextState_FightSceneMap() override;
};

class VuziStateMachine_BlindBox : public VuziTimedState {
 public:
  VuziStateMachine_BlindBox() : VuziTimedState(VuziBehavior::BlindBox) {}

 private:
  void Begin() override;
  void OnTimeUp() override;
};

class VuziStateMachine_TreasureChest : public VuziTimedState {
 public:
  VuziStateMachine_TreasureChest() : VuziTimedState(VuziBehavior::TreasureChest) {}

 private:
  void Begin() override;
  void OnTimeUp() override;
  void NextState_VisitOthers() override;
  void NextState_FightDefMap() override;
  void NextState_FightSceneMap() override;
};

/// Belongs on the defence map, where a stroll follows it.
class VuziDefenceState : public VuziTimedState {
 public:
  using VuziTimedState::VuziTimedState;

 private:
  void NextState_BaseCamp() override;
  void NextState_VisitOthers() override;
  void NextState_FightDefMap() override;
};

class VuziStateMachine_Repair : public VuziDefenceState {
 public:
  VuziStateMachine_Repair() : VuziDefenceState(VuziBehavior::Repair) {}

 private:
  void Begin() override;
};

/// Starts, and then trembles.
class VuziStateMachine_StillShock : public VuziDefenceState {
 public:
  VuziStateMachine_StillShock() : VuziDefenceState(VuziBehavior::StillShock) {}

 private:
  void Begin() override;
  void OnTimeUp() override;

  bool trembling_ = false;
};

/// Shows an emotion, and then goes back to what it did.
class VuziStateMachine_Interaction : public VuziStateMachine_Base {
 public:
  VuziStateMachine_Interaction() : VuziStateMachine_Base(VuziBehavior::Interaction) {}

 private:
  void Begin() override;
  void NextState_BaseCamp() override;
};
