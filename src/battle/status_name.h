// The states that map objects and battle units are in.
#pragma once

#include <array>
#include <string_view>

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

/// The name of a status, as log lines give it.
constexpr std::string_view NameOf(StatusName status) {
  // clang-format off
  constexpr std::array<std::string_view, static_cast<int>(StatusName::TransportStatus) + 1> kNames{
      "Idle", "MoveToAttack", "Attacking", "AttackWait", "Nascent", "DeadStatus", "Warning", "HighFrequencyAttack",
      "MoveToSleep", "EnterHomeAnimation", "Sleeping", "QuitHomeAnimation", "MoveToPollute", "Polluting",
      "MoveToCollect", "Collecting", "Select", "Drag", "WanderStatus", "DeadAnimationStatus", "Merge", "Lock",
      "MergeAnimation", "Building", "TransportStatus"};
  // clang-format on
  return kNames.at(static_cast<int>(status));
}
