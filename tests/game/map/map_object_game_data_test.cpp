/*
 * Puts single map records, built from the real tables, through cures, countdowns and recharges
 * without a map or a view. The timer tests subscribe to a record's events or read its counters,
 * move the clock on, and compare what has happened by then. The others check which kinds a record
 * counts as, given only the id of its row.
 */
#include "game/map/map_data_test.h"
#include "game/weather/weather_model.h"

using namespace std::chrono_literals;
using MapMgr::CreateEntityGameData;
using testing::ElementsAre;

namespace {

using MapRecord = MapDataTest;

TEST_F(MapRecord, ACellIsCuredOnceItHasGatheredWhatItsLandNeeds) {
  MapGridData cell({2, 3});
  cell.InitGridData(MapGridState::UnlockButDead, 0, 2);
  std::vector<MapGridState> changes;
  cell.Event_GameRuningMapGridStatusChanged = [&](Point, MapGridState from, MapGridState to) { changes = {from, to}; };

  // Land of dead level 2 needs 12 in all, so 11 leaves 1 and reports no change. Reaching 12 cures
  // the cell, and both the gathered value and the rot go back to 0.
  cell.SetCurPurificationValue(11);
  EXPECT_EQ(cell.RemainderPurificationValue(), 1);
  EXPECT_TRUE(changes.empty());

  cell.SetCurPurificationValue(12);
  EXPECT_THAT(changes, ElementsAre(MapGridState::UnlockButDead, MapGridState::UnlockAndCured));
  EXPECT_EQ(cell.CurPurificationValue(), 0);
  EXPECT_EQ(cell.GetRot(), 0);
}

TEST_F(MapRecord, KindsFollowFromTheTables) {
  EXPECT_TRUE(CreateEntityGameData(520301)->IsEgg());
  const auto monster = CreateEntityGameData(520302);
  EXPECT_TRUE(monster->IsMonster() && monster->IsFloatingObject());
  EXPECT_FALSE(monster->IsEgg() || monster->IsFlyObject());
  EXPECT_EQ(monster->currentAp, monster->monsterTableData->monsterStrength);
  EXPECT_EQ(CreateEntityGameData(300201)->Area(), (Point{2, 2}));

  // Object type 0 is a kind of its own, which records without a row must not fall into.
  for (const auto& blank : {MapMgr::GetNullGameData(), CreateEntityGameData(999'999),
                            MapMgr::GetTerrianGameData(kSprout, MapObjectTypeEnum::Land)}) {
    EXPECT_FALSE(blank->IsConversionDevice() || blank->CanMerge());
  }
}

TEST_F(MapRecord, BuildingsOfTheDefenceMapAreToldApartByTypeAndMark) {
  // A ruin keeps the type of what it was, and is none of it until repaired.
  for (const int ruin : {450100, 460100}) {
    const auto data = CreateEntityGameData(ruin);
    EXPECT_TRUE(data->IsRuins()) << ruin;
    EXPECT_FALSE(data->IsWall() || data->IsGuildEntrance()) << ruin;
  }
  EXPECT_TRUE(CreateEntityGameData(450101)->IsWall());
  EXPECT_TRUE(CreateEntityGameData(460101)->IsGuildEntrance());
  for (const int mine : {470101, 470201}) EXPECT_TRUE(CreateEntityGameData(mine)->IsGoldMine()) << mine;
  EXPECT_EQ(CreateEntityGameData(450201)->wallLinkDerValue, WallLinkDerEnum::Horizontal);
  EXPECT_EQ(CreateEntityGameData(450301)->wallLinkDerValue, WallLinkDerEnum::Vertical);
  EXPECT_EQ(CreateEntityGameData(450101)->wallLinkDerValue, WallLinkDerEnum::Null);
  const auto sentry = CreateEntityGameData(430101);
  EXPECT_TRUE(sentry->IsSentryTower() && sentry->IsShowAttackRange());
  // The weather's secret entrance shares its id with a prayer device.
  const auto entrance = CreateEntityGameData(ObjectId::kWeatherSecretEntrance);
  EXPECT_TRUE(entrance->IsWeatherSecretEntrance() && entrance->IsPrayerDevice());
}

TEST_F(MapRecord, AFrozenSpawnerRunsDownWithoutFiring) {
  const auto spawner = CreateEntityGameData(kSpawner);
  int spawns = 0;
  spawner->DerivativeTimerOverEvent.Add([&] { ++spawns; });
  spawner->EnableGameData();
  spawner->FreezeGameData();
  // 400 s is past the longest interval of 360 s, so the countdown has surely run out while frozen.
  // The spawn is held back, not lost: it comes once, after the unfreeze.
  Skip(400s);
  EXPECT_EQ(spawns, 0);
  spawner->UnfreezeGameData();
  RunFor(200ms);
  EXPECT_EQ(spawns, 1);
}

TEST_F(MapRecord, TheWeatherRedrawsCapsOrClearsACountdown) {
  const auto tree = CreateEntityGameData(200106);  // 300 to 420 s, and 40 to 60 s at night
  tree->StartDerivativeTurnOnTheTimer(WeatherChangeEnum::SunnyDayToNight);
  // The exact draw is not known, and 10 either side of 50 spans the night's whole range of 40 to
  // 60 s.
  EXPECT_NEAR(tree->DerivativeRemainTime(), 50, 10);
  // 1000 is more than a day's interval may be, so the change back to day cuts it to the greatest,
  // 420, and takes that as the full length too.
  tree->SetDerivativeRemainTime(1000);
  tree->StartDerivativeTurnOnTheTimer(WeatherChangeEnum::NightToSunnyDay);
  EXPECT_EQ(tree->DerivativeRemainTime(), 420);
  EXPECT_EQ(tree->derivativeDerMaxTime, 420);

  const auto rainOnly = CreateEntityGameData(100104);
  int spawns = 0;
  rainOnly->DerivativeTimerOverEvent.Add([&] { ++spawns; });
  rainOnly->StartDerivativeTurnOnTheTimer(WeatherChangeEnum::SunnyDayToRainyDay);
  EXPECT_GE(rainOnly->DerivativeRemainTime(), 40);
  rainOnly->StartDerivativeTurnOnTheTimer(WeatherChangeEnum::RainyDayToSunnyDay);
  // The end of the rain has cleared the countdown, so letting time pass brings no spawn.
  Skip(100s);
  EXPECT_EQ(spawns, 0);
}

TEST_F(MapRecord, TheCooldownOfTapsCountsFromTheRefill) {
  const auto plant = CreateEntityGameData(kTappable);
  plant->ClickOutputRechargeOverEvent.Add([](const auto& record) { record->RestartClickEvent(); });
  Skip(1000s);
  plant->clickOutputCurrentMount = 0;
  plant->StartClickOutputTurnOnTheTimer();
  // The 1800 s run from when the record was made full, not from when it was emptied at 1000 s. At
  // 1000 + 798 = 1798 s nothing has come back; at 1802 s both taps have.
  Skip(798s);
  EXPECT_EQ(plant->clickOutputCurrentMount, 0);
  Skip(4s);
  EXPECT_EQ(plant->clickOutputCurrentMount, 2);
}

TEST_F(MapRecord, CollectionsRechargeFromTheFirstOneAcrossADisable) {
  const auto mushroom = CreateEntityGameData(kMushroom);
  mushroom->ModifyRemainCollectionCount();
  Skip(200s);
  mushroom->ModifyRemainCollectionCount();
  mushroom->DisableGameData();
  mushroom->EnableGameData();
  // One countdown of 300 s serves all the collections and starts with the first. The second, at
  // 200 s, does not restart it, nor does the disable: at 297 s one is still left, at 302 s all
  // three are back.
  Skip(97s);
  EXPECT_EQ(mushroom->remainCollectionCount, 1);
  Skip(5s);
  EXPECT_EQ(mushroom->remainCollectionCount, 3);
}

TEST_F(MapRecord, AGoldMineReportsEachFifthOfItsCharge) {
  const auto mine = CreateEntityGameData(470101);
  std::vector<int> periodsLeft;
  mine->FixedOutPutTimerOverEvent.Add([&](const auto&, int left) { periodsLeft.push_back(left); });
  mine->SetFixedOutPutRemainTime(1800);
  mine->EnableGameData();
  // A full charge takes 1800 s, so a fifth ends each 360 s. Halfway, at 900 s, nothing can be
  // gained yet; the extra second at the end takes the clock past the last fifth.
  Skip(900s);
  EXPECT_NEAR(mine->FixedOutPutProgress(), 0.5, 0.01);
  EXPECT_FALSE(mine->CanGainFixedOutPut());
  Skip(901s);
  EXPECT_THAT(periodsLeft, ElementsAre(4, 3, 2, 1, 0));
  EXPECT_TRUE(mine->CanGainFixedOutPut());
}

TEST_F(MapRecord, ATimerNeverReachesAFreedRecord) {
  int finished = 0;
  std::array producers{CreateEntityGameData(302101), CreateEntityGameData(302101)};
  for (auto& producer : producers) {
    // The lambda holds a reference to the array's own element, so clearing it lets go of the
    // record from inside that record's event, while its timer is still being handled.
    producer->ProduceTimerOverEvent.Add([&] {
      ++finished;
      producer = nullptr;
    });
    producer->ProduceTimeInit(TableDataMgr::GetSingleDevourTableData(1));
    producer->StartProduceTurnOnTheTimer();
    producer->DisableGameData();
  }
  // The first record goes before its timer is due, the second during its own event. Only the
  // second may count, hence one finish; it also shows that production runs on in a disabled
  // record.
  producers[0] = nullptr;
  Skip(20s);
  EXPECT_EQ(finished, 1);
}

}  // namespace
