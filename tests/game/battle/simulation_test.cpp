/*
 * Plays scripted battles step by step and checks who dies, what is looted and when the battle
 * ends. A test fills the shared setup through Build and Deploy, calls Start, and then steps to the
 * end or to a chosen battle time before it reads deaths and the battle's state. One test drives
 * the same setup through a frozen clock and Update instead, and expects the deaths of the stepped
 * run.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "game/battle/scripted_battle.h"

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::Key;

namespace {

class Simulation : public testing::Test, public ScriptedBattle {
 protected:
  ~Simulation() override { Clock::Reset(); }

  // Start begins anew from the setup and empties deaths, so a test can change the setup and fight
  // again.
  void Fight() {
    for (Start(); !ended;) Step();
  }
  // Returns early if the battle ends first, so a caller that needs the full time has to check
  // ended.
  void RunUntil(std::int64_t battleMs) {
    while (!ended && battle.BattleTimerMS() < battleMs) Step();
  }
};

TEST_F(Simulation, AMonsterWalksRoundAShortWallAndBreaksAClosedOne) {
  Build(kMine, {10, 10});
  for (int y = 9; y <= 11; ++y) Build(kWall, {7, y});
  Deploy(kBrawler, {3, 10});
  Fight();
  EXPECT_THAT(deaths, ElementsAre(Key(kMine)));

  // Keeps the mine, which was built first, and drops the three walls before the closed ring goes
  // up.
  setup.defenders.resize(1);
  BuildWallRing({10, 10}, 3);
  Fight();
  EXPECT_THAT(deaths, ElementsAre(Key(kWall), Key(kMine)));
}

TEST_F(Simulation, LootFollowsTheDamageAndStarsTheDestruction) {
  setup.remainGold = 100;
  for (int x : {10, 13, 16}) Build(kMine, {x, 10});
  Build(kKeep, {19, 10});
  for (int i = 0; i < 8; ++i) Deploy(kReviver, {6, 10});
  Start();
  const UnitList& buildings = battle.Units().defenderList;
  // 100 gold over three mines gives 33 each, and the last mine takes the remainder: 33 + 33 + 34.
  EXPECT_EQ(buildings[1]->runtimeData.maxGold, 33);
  EXPECT_EQ(buildings[2]->runtimeData.maxGold, 34);

  while (battle.BattleData().lootedGold == 0) Step();
  EXPECT_EQ(battle.BattleData().StarRating(), 0);
  EXPECT_GT(battle.Results().GetLogicMapObjectVerifyData(*buildings[0]).defender().attackerlist_size(), 0);

  RunUntil(BattleTime::kMaxBattleTime);
  EXPECT_EQ(battle.BattleData().StarRating(), 3);
  EXPECT_EQ(battle.BattleData().lootedGold, 100 + TableDataMgr::GetSingleHouseTableData(kKeep)->coinReward);
  EXPECT_EQ(BattleResults::GetPlunderedMaterial(buildings).at(16'010), 34);
}

TEST_F(Simulation, AMineThatWasJustEmptiedHoldsNoGoldRatherThanLessThanNone) {
  setup.type = BattleType::Match;
  setup.matchTime = 1'800'000'000;
  // The stamp is in milliseconds and lies 60 seconds after matchTime, so the time the mine has had
  // to produce is negative.
  Build(kMine, {10, 10}).fixedOutPutTimeStamp = (setup.matchTime + 60) * 1000;
  Start();
  EXPECT_EQ(battle.BattleData().maxGold, 0);
}

TEST_F(Simulation, TheGarrisonComesOutOneByOneAndTheReinforcementAndTrapOnlyWhenEnemiesAreNear) {
  setup.reinforceId = kBomber;
  Build(kSentry, {40, 10}).sentinelCreatureId = kBrawler;
  Build(kGuildHall, {20, 10});
  Build(kSnare, {16, 10});
  Deploy(kReviver, {5, 10});
  Start();
  const auto monsters = [this] { return battle.Units().defenderIndex - 3; };
  RunUntil(140);
  EXPECT_EQ(monsters(), 2);
  EXPECT_FALSE(battle.BattleData().defensiveUsedReinforce);

  RunUntil(12'000);
  EXPECT_EQ(battle.Units().defenderList.back()->objectType, data::FightObjectTypeDefenderReinforce);
  EXPECT_THAT(deaths, Contains(Key(kSnare)));
}

TEST_F(Simulation, ADeathSkillKeepsTheBattleGoingAndWorksOnlyOnce) {
  const auto copies = static_cast<int>(TableDataMgr::GetSingleSkillTableData(105)->skillValue[1]);
  Build(kKeep, {30, 10});
  Deploy(kReviver, {5, 10});
  Deploy(kSplitter, {5, 12});
  Start();
  Step();
  for (const std::size_t survivors : {1 + copies, 0}) {
    // Walks a copy, because the deadly damage changes the active list during the loop.
    for (const auto& unit : UnitList(battle.Units().activeAttackerList)) battle.OnVictimBloodLoss(*unit, *unit, 99999);
    RunUntil(battle.BattleTimerMS() + 3000);
    EXPECT_EQ(battle.Units().activeAttackerList.size(), survivors);
  }
  EXPECT_TRUE(ended);
  // Two deaths in the first round, then the revived unit and the copies in the second: 2 + 1 +
  // copies.
  EXPECT_EQ(std::ssize(deaths), 3 + copies);
}

TEST_F(Simulation, TheOutcomeIsTheSameAtEverySpeedAndFrameRate) {
  Build(kKeep, {12, 12});
  Build(kMortar, {10, 12});
  Build(kSentry, {12, 10}).sentinelCreatureId = kSplasher;
  BuildWallRing({11, 11}, 3);
  for (int i = 0; i < 9; ++i) Deploy(i % 2 ? kSummoner : kSplitter, {4, 7 + i}, i * 200);
  Fight();
  const auto expected = deaths;
  ASSERT_THAT(expected, Contains(Key(kKeep)));

  Clock::Freeze(0);
  // At speed 4 a frame of 1000 ms is 4000 ms of battle, so a single Update has to catch up on many
  // steps.
  for (const auto& [scale, frame] : {std::pair(1.f, 7ms), std::pair(2.f, 33ms), std::pair(4.f, 1000ms)}) {
    speed = scale;
    Start();
    for (battle.StartTimer(); !ended; Present()) {
      Clock::Advance(frame);
      battle.Update();
    }
    EXPECT_EQ(deaths, expected) << "at speed " << scale;
  }
}

TEST_F(Simulation, AReplayEndsInTheStepAfterItsRecordedTime) {
  // Replaces the whole setup, so it has to come before Build and Deploy.
  setup = {.type = BattleType::Replay, .totalTime = 1000};
  Build(kKeep, {30, 10});
  Deploy(kBrawler, {5, 10});
  Fight();
  EXPECT_EQ(battle.BattleTimerMS(), 1020);
  EXPECT_EQ(battle.Units().attackerList[0]->runtimeData.currentStatus, StatusName::Idle);
}

// Stored battles replay through this code, so the hash may change only with the combat tables, never with the code.
// `./dev bench` prints the optimised build's as battle_hash.
TEST_F(Simulation, ASiegeGoesStepForStepAsRecorded) {
  SetUpSiege();
  std::uint64_t hash = 0;
  // Each hash is the seed of the next, so a difference in an early step still shows at the end.
  for (Start(); !ended; hash = Hash(hash)) Step();
  EXPECT_EQ(hash, 1091957151195775943u);
}

}  // namespace
