// The combat rows that the game ships keep to what the simulation takes for granted: a replay that met a row
// outside these bounds could take another course than the battle that it shows.
#include <gmock/gmock.h>

#include <set>

#include "game/battle/scripted_battle.h"
#include "tables/rows/combat.h"
#include "tables/rows/defence.h"
#include "tables/rows/items.h"
#include "tables/rows/life_cycle.h"

namespace {

using BattleTime::ToMs;

/// A list by target kind has one value for each kind of CombatUnitEnum but None.
constexpr std::size_t kTargetKinds = 10;

class CombatTables : public testing::Test, public ScriptedBattle {};

/// The length of one attack, as the simulation derives it.
std::int64_t AttackMs(double cooldown, double animation) { return ToMs(std::min(cooldown, animation)); }

TEST_F(CombatTables, MonstersHitInTimeWalkNoFasterThanTheirWaypointsAndWeighEveryWall) {
  std::set<int> wallLevels;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    if (row->defensiveType == static_cast<int>(CombatUnitEnum::Wall)) wallLevels.insert(row->level);
  }
  ASSERT_FALSE(wallLevels.empty());

  for (const auto& monster : TableDataMgr::GetAllMonsterTableData()) {
    SCOPED_TRACE(monster->id);
    EXPECT_EQ(monster->basicAttackPower.size(), kTargetKinds);
    EXPECT_EQ(monster->attackPower.size(), kTargetKinds);
    EXPECT_EQ(monster->wallBeatingConsumption.size(), wallLevels.size());
    // A longer step could pass a waypoint without coming near enough to reach it.
    EXPECT_LT(monster->moveSpeed, 10);
    if (monster->pvpBulletId != 0) EXPECT_GT(monster->bulletSpeed, 0);
    EXPECT_LE(ToMs(monster->attackForward) + BattleTime::kComputeDeltaMillisecond,
              AttackMs(monster->bulletCd, monster->originalAnimationDuration));
  }
}

TEST_F(CombatTables, TowersAndTrapsStrikeWithinTheirAttacks) {
  for (const auto& tower : TableDataMgr::GetAllTowerTableData()) {
    // Some other buildings take only their hit points from this table.
    if (TableDataMgr::GetSingleMapObjectTableData(tower->id)->defensiveType !=
        static_cast<int>(CombatUnitEnum::Tower)) {
      continue;
    }
    SCOPED_TRACE(tower->id);
    EXPECT_EQ(tower->basicAttackPower.size(), kTargetKinds);
    EXPECT_EQ(tower->attackPower.size(), kTargetKinds);
    if (tower->bulletId != 0) EXPECT_GT(tower->bulletSpeed, 0);
    const std::int64_t attackMs = AttackMs(tower->bulletCd, tower->originalAnimationDuration);
    if (tower->highFrequencyAttack) {
      // Continuous fire shoots only when its timer meets a multiple of the interval exactly.
      EXPECT_EQ(attackMs % BattleTime::kComputeDeltaMillisecond, 0);
    } else {
      EXPECT_LE(ToMs(tower->attackForward) + BattleTime::kComputeDeltaMillisecond, attackMs);
    }
  }
  for (const auto& trap : TableDataMgr::GetAllTrapTableData()) {
    SCOPED_TRACE(trap->id);
    EXPECT_EQ(trap->attackPower.size(), kTargetKinds);
    EXPECT_LE(ToMs(trap->effectiveTime) + BattleTime::kComputeDeltaMillisecond, ToMs(trap->animationTime));
  }
}

TEST_F(CombatTables, ARevivalComesOnceAtDeathAndAtOnce) {
  int revivals = 0;
  for (const auto& skill : TableDataMgr::GetAllSkillTableData()) {
    if (skill->skillEffect != 2) continue;
    SCOPED_TRACE(skill->id);
    ++revivals;
    EXPECT_EQ(skill->triggerTime, 1);
    EXPECT_EQ(skill->skillDuration, 0);
    EXPECT_FALSE(skill->canRepeatTrigger);
  }
  EXPECT_GT(revivals, 0);
}

TEST_F(CombatTables, EveryDefenceBuildingHasHitPointsAndTheMinesHoldGold) {
  using enum CombatUnitEnum;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    const auto kind = static_cast<CombatUnitEnum>(row->defensiveType);
    // Their sites, of level 0, are no buildings yet.
    if ((row->objectType == 4701 || row->objectType == 4702) && row->level > 0) EXPECT_EQ(kind, Resource) << row->id;
    if (kind == None || kind == Hero || kind == Trap) continue;
    // The unit takes its hit points from the rows in this order, the later overwriting the earlier.
    int hp = 0;
    if (const auto tower = TableDataMgr::TryGetSingleTowerTableData(row->id)) hp = tower->bloodVolume;
    if (const auto house = TableDataMgr::TryGetSingleHouseTableData(row->id)) hp = house->bloodVolume;
    if (const auto other = TableDataMgr::TryGetSingleDestructEventTableData(row->id)) hp = other->attackNumToKill;
    EXPECT_GT(hp, 0) << row->id << " would fall at the first blow";
  }
}

}  // namespace
