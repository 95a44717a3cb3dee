// The states that map objects and battle units are in.
#pragma once

enum class StatusName {
  Idle,
  MoveToAttack,
  Attacking,
  AttackWait,
  Nascent,  ///< Battle only, like `Warning` and `HighFrequencyAttack`.
  DeadStatus,
  Warning,
  HighFrequencyAttack,
  MoveToSleep,
  EnterHomeAnimation,
  Sleeping,
  QuitHomeAnimation,
  MoveToPollute,
  Polluting,
  MoveToCollect,
  Collecting,
  Select,
  Drag,
  WanderStatus,
  DeadAnimationStatus,
  Merge,
  Lock,  ///< Held still by another operation, such as a flight, a death or a meal.
  MergeAnimation,
  Building,
  TransportStatus,
};
