// How map-object ids are built, and the kinds and objects that the code knows by number.
#pragma once

#include <algorithm>
#include <array>

// The ids below and those in the tables are written out with this step in them, so it cannot
// change alone.
inline constexpr int kLevelsPerKind = 100;

// Whole division drops the level: 460101 gives 4601.
constexpr int KindOfObject(int objectId) { return objectId / kLevelsPerKind; }
// The last two digits: 460101 gives 1.
constexpr int LevelOfObject(int objectId) { return objectId % kLevelsPerKind; }
// Undoes the two functions above as long as level is 0 to 99. A level of 100 spills into the next
// kind: 4601 and 100 give 460200, which reads back as kind 4602, level 0.
constexpr int ObjectIdOf(int kind, int level) { return kind * kLevelsPerKind + level; }

/// Values of the objectType column.
namespace ObjectKind {
// CheckObjects accepts this value whatever the row's id, so it says nothing about the id's kind.
inline constexpr int CONVERSION_DEVIC = 0;
inline constexpr int ObjectType_Decoration = 3024;
inline constexpr int kBaseCamp = 4001;
inline constexpr int RUIN_NON_DEFENSIVE_BUILDING = 4401;  // cleared rather than repaired
inline constexpr int WALL_TYPE = 4501;
inline constexpr int ISWALLLINK_TYPE_X = 4502;
inline constexpr int ISWALLLINK_TYPE_Y = 4503;
inline constexpr int kSentryPost = 4301;  // its research raises it, and it keeps its monster
inline constexpr int Guild_Build = 4601;
inline constexpr int kGoldMine = 4701;
inline constexpr int kSecondGoldMine = 4702;
/// The mines that fill with gold, which a raid plunders.
inline constexpr std::array ObjectType_GoldMine{kGoldMine, kSecondGoldMine};
// Reads the array, so a mine added there is covered at once. The diamond and lottery mines are not
// in it.
constexpr bool IsGoldMineType(int kind) {
  return std::ranges::find(ObjectType_GoldMine, kind) != ObjectType_GoldMine.end();
}
inline constexpr int kDiamondMine = 4710;
inline constexpr int kLotteryMine = 4720;
inline constexpr int kShop = 4801;
inline constexpr int kLaboratory = 4802;
inline constexpr int ObjectType_BiologicalNest = 6004;
inline constexpr int OBJECTTYPE_TROPHYBALL = 6006;
inline constexpr int PURIFY_PARTICLES = 6010;
inline constexpr int ObjectType_Drifting_Bottle = 6016;
inline constexpr int kVuzi = 6019;
inline constexpr int kVuziHouse = 6021;
inline constexpr int kHolyWaterCannon = 6104;
inline constexpr int kMushroomEgg = 6106;
inline constexpr int kHolyWaterSprayCan = 6107;
inline constexpr int kBomb = 6109;
inline constexpr int kTaskNpc = 6111;
inline constexpr int kFirstEggNest = 7000;
inline constexpr int kLastEggNest = 7009;
inline constexpr int kHolyWaterCollector = 7111;
inline constexpr int kWeatherDevice = 8001;
inline constexpr int kMissionBoard = 8007;
}  // namespace ObjectKind

namespace ObjectId {
// Not built from a kind and a level: KindOfObject would give 60. CheckObjects therefore exempts it
// by name.
inline constexpr int kPurifyPower = 6010;
inline constexpr int kGuildBuilding = 460101;
// CheckFixedObjects requires this row in Monster, not in MapObject.
inline constexpr int kExampleMonster = 520102;  // shown by the army editor
inline constexpr int TROPHYBALL_LAND_ID = 600102;
inline constexpr int ObjectID_AdsBalloon = 600105;
inline constexpr int ObjectID_AdsBox = 600106;
// Opens the run up to PRAYING_DEVICE_BROKEN_NIGHT, in which CheckFixedObjects requires every
// number.
inline constexpr int PREFECT_PRAYING_DEVICE_RAIN = 600108;
inline constexpr int PRAYING_DEVICE_BROKEN_RAIN = 600109;
inline constexpr int kWeatherSecretEntrance = 600110;
// Has the same number as PRAYING_DEVICE_BROKEN_WINDY, so one switch cannot have a case for both.
inline constexpr int kLuckyTreeEntrance = 600111;
inline constexpr int PRAYING_DEVICE_BROKEN_WINDY = 600111;
inline constexpr int kNauticalEntrance = 600112;
inline constexpr int PRAYING_DEVICE_BROKEN_NIGHT = 600113;
inline constexpr int kPvpEntrance = 600114;
inline constexpr int kFirstLootBall = 600601;
inline constexpr int HOLYWATER_SPILLED = 600801;
inline constexpr int FOOD_SPILLED = 600802;
// Raising this makes CheckFixedObjects demand the added MapObject rows as well.
inline constexpr int kLastLootBall = 600605;
inline constexpr int kDriftingBottle = 601602;
inline constexpr int SUMMONING_CIRCLE_OUT = 610103;           // withers into a random creature of the camp
inline constexpr int POWERFUL_SUMMONING_CIRCLE_OUT = 610104;  // withers into the camp's strongest
inline constexpr int HOLY_WATER_BOMB = 610901;
inline constexpr int HOLY_WATER_MISSLE = 610902;
inline constexpr int HOLY_WATER_CROSS = 610903;
inline constexpr int HOLY_WATER_COLLECTOR_Level1 = 711101;
// With Level1 this bounds a run of kind 7111. Level 2, 711102, has no name here but its row is
// required too.
inline constexpr int HOLY_WATER_COLLECTOR_Level3 = 711103;
inline constexpr int EXP_SPILLED = 701801;
inline constexpr int kDiamondBlindBox = 730001;
inline constexpr int HOLY_WATER_TOWER_ID = 740301;
inline constexpr int RAIN_DEVICE = 800101;
inline constexpr int kSnowDevice = 800102;
}  // namespace ObjectId
