// The companion's state machine.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "base/event.h"

class MapObject;

enum class VuziBehavior {
  VuziBehaveStart,  ///< No state.
  Angry,
  AwayChock,
  BlindBox,
  EnterBaseCamp,
  Feed,
  GridRest,
  HouseRest,
  Idle,
  Interaction,
  Move,
  Repair,
  StillShock,
  Teleport,
  TreasureChest,
  EatFull,
  VuziBehaveEnd
};

std::string_view ToString(VuziBehavior behavior);

class IState {
 public:
  virtual ~IState() = default;
  virtual VuziBehavior StateId() const = 0;
  /// `previous` is null for the first state; `target` is the object that the state is about, if any.
  virtual void OnEnter(IState* previous, Loan<MapObject> vuzi, Loan<MapObject> target) = 0;
  virtual void OnLeave() {}
  virtual void OnFixedUpdate() {}
};

class StateMachine {
 public:
  /// After the old state, if there is one, was left, and before the new one is entered.
  Event<IState*, IState*> BetweenSwitchStateCallBack;

  VuziBehavior CurStateId() const { return current_; }
  bool InState(VuziBehavior id) const { return current_ == id && GetState(id); }
  IState* GetState(VuziBehavior id) const;

  bool RegisterState(std::unique_ptr<IState> state);
  /// A current state goes without being left.
  bool RemoveState(VuziBehavior id);
  /// False, with nothing changed, for the current state and for one that is not registered.
  bool SwitchState(VuziBehavior newStateId, Loan<MapObject> vuzi, Loan<MapObject> target);
  void StopState();
  void FixedUpdate();

 private:
  std::map<VuziBehavior, std::unique_ptr<IState>> mStateDic_;
  VuziBehavior current_ = VuziBehavior::VuziBehaveStart;
};

/// Gives a new machine its thirteen states.
void RegisterVuziStates(StateMachine& machine);
