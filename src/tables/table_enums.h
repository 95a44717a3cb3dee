// The meanings of the coded columns that several features read. The columns themselves are plain integers.
#pragma once

#include "base/json_fwd.h"

enum class MapobjectGroupEnum { None, Resources, Miracle, MiracleReleated, Defensive, Monster, Sundries, Other };

enum class RarityEnum { None, D, C, B, A, S };

/// Compared for equality, although the values look like bits.
enum class ObjectIdentification { None = 0, Ruins = 1, Entrance = 2, BlindBox = 4, Decoration = 8, TreasureChest = 16 };

/// `Null` names no weather; only the debug menu offers it.
enum class WeatherEnum { SunnyDay, RainyDay, Windy, Night, Null = 10 };

/// Bits. A kind's bit number is its index in the power columns.
enum class CombatUnitEnum {
  None = 0,
  Tower = 1,
  Resource = 2,
  Basecamp = 4,
  Trap = 8,
  Sentry = 16,
  Hero = 32,      // monsters
  Leaguage = 64,  // the guild building
  Shop = 128,
  Laboratory = 256,
  Wall = 512,
};
inline constexpr int kCombatUnitKinds = 10;

/// What a task counts.
enum class TaskType {
  Merge_Item = 1,
  Merge_Five_Item = 2,
  Monster_Collect = 3,
  Click = 4,
  Kill = 5,
  Destroy = 6,
  VisitFriends = 7,
  Have_Item = 8,
  Get_Item = 9,
  Purification_All_DeadLand = 10,
  Have_Purification_Land = 11,
  Purification_DeadLand = 12,
  Chapter_Progress = 14,
  Item_Aoto_WitherUp = 15,
  Merge_Purification_DeadLand = 16,
  FindVuzi = 17,
  BuyBlindBox = 18,
  PlayerLevelUp = 19,
  Same_Type_Build_Reach_Appoint_Level_Count = 20,
  PVP_Steal_Gold = 21,
  RepairRuinsCount = 22,
  PVP_Battle_Count = 23,
  PVP_Attack_Destroy_Item_Count = 24,
  PVP_Battle_Win = 25,
  PVP_Get_Trophy_Count = 26,
  Join_Guild = 27,
  Guild_Donate_Gold = 28,
  Support_Alliess_Monster = 29,
};
DECLARE_JSON_FORM(TaskType);
