// The entries of the menu of actions for a tapped object.
#pragma once

/// Flags, in the order in which the menus show them.
enum class SemicircleComponentType {
  Null = 0,  ///< The fan has closed without a choice.
  Detail = 1,
  UpdateSkin = 4,
  RequestAssistance = 8,
  RecruitDetail = 16,
  LineUp = 32,
  RecieveActionPoint = 64,
  EnterGuild = 256,
  Upgrade = 512,
  SkipProp = 1024,
  PropUI = 2048,
  EFRemoveMapObject = 4096,
  RepairRuins = 8192,
};

constexpr SemicircleComponentType operator|(SemicircleComponentType a, SemicircleComponentType b) {
  return static_cast<SemicircleComponentType>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool Includes(SemicircleComponentType entries, SemicircleComponentType entry) {
  return (static_cast<int>(entries) & static_cast<int>(entry)) != 0;
}
