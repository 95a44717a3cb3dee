// The companion's state machine.
#pragma once

#include "base/event.h"

enum class VuziBehavior {
  VuziBehaveStart,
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

class IState {
 public:
  virtual ~IState() = default;
  virtual VuziBehavior StateId() const = 0;
};

class StateMachine {
 public:
  /// After the old state, if there is one, was left, and before the new one is entered.
  Event<IState*, IState*> BetweenSwitchStateCallBack;
};

/// Gives a new machine its thirteen states.
void RegisterVuziStates(StateMachine& machine);
