/*
 * Plays whole sessions to check how dead land is cured and how a sealed area opens. The first two
 * tests set pieces and dead cells on a prepared clearing, act through the player's taps and drags,
 * wait for the particles to land and then compare the live map or the server's saved cells with
 * the power that was spent. The third opens an area and puts the same checks to the session that
 * opened it and to the next one. Saved cells are read after the purifying has ended, since one
 * cell turns cured while power is still on its way.
 */
#include <gtest/gtest.h>

#include "game/hud/land/seallock_tip_component.h"
#include "game/map/land/purification.h"
#include "game/map/land/seal_locks.h"
#include "game/map/manager/cells.h"
#include "game/map/view/map_object.h"
#include "support/journey/clearing.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kTwinHearts = 100302;  // a particle of power 16
constexpr int kSprout = 100101;

TEST(Land, AHeartCuresDeadLandAndTheRestOfItsPowerFliesOn) {
  constexpr int kNeeds12 = 2;
  World world{Clearing()
                  .With(kTwinHearts, {{9, 9}})
                  .With(kSprout, {{11, 10}, {12, 10}})
                  .WithDeadLand(kNeeds12, {{11, 10}, {12, 10}})};
  world.Play([](Player& player) {
    TapCell(player, {9, 9});
    player.WaitUntil([] { return CountOnCuredLand(kSprout) == 1; }, 5s);
    player.RunFor(300ms);
    player.Shot("curing");
    player.WaitUntil([] { return !MapMgr::IsPurifying(); }, 10s);
  });

  const SavedGame saved = world.Me().Saved();
  data::GridInfo cured = CellOf(saved, {11, 10}), dead = CellOf(saved, {12, 10});
  // Either sprout may be reached first, so the two are put in order by their state before the
  // checks. Both cured or both dead would still fail one of them.
  if (cured.state() != data::GridStateUnlockAndCured) cured.Swap(&dead);
  EXPECT_EQ(cured.state(), data::GridStateUnlockAndCured);
  EXPECT_EQ(dead.state(), data::GridStateUnlockAndDead);
  // The heart's 16 less the 12 that the first cell takes leaves 4, which stays on the second cell
  // as progress towards its own 12.
  EXPECT_EQ(dead.curevalue(), 4);
}

TEST(Land, AMergeSendsItsParticleToDeadLandAndWakesWhatStandsThere) {
  constexpr int kBloom = 100203;  // three give the next bloom and a particle of power 16
  constexpr int kNeeds12 = 2;
  constexpr Point kDead{13, 12};
  World world{
      Clearing().With(kBloom, {{9, 9}, {10, 9}, {13, 9}}).With(kSprout, {{13, 12}}).WithDeadLand(kNeeds12, {{13, 12}})};
  world.Play([&](Player& player) {
    EXPECT_FALSE(MapMgr::GetEntity(kDead)->IsPurified());
    // The third bloom lands beside those at 9 and 10, which makes a row of three. The next bloom
    // is then expected on the cell where the drag ended.
    DragCell(player, {13, 9}, {11, 9});
    player.WaitUntil([] { return MapMgr::IsPurifying(); }, 5s);
    player.RunFor(300ms);
    player.Shot("merge_particle");
    player.WaitUntil([&] { return MapMgr::GetMapGrid(kDead)->State() == MapGridState::UnlockAndCured; }, 10s);
    EXPECT_TRUE(MapMgr::GetEntity(kDead)->IsPurified());
    EXPECT_EQ(IdAt({11, 9}), kBloom + 1);
    player.WaitUntil([] { return !MapMgr::IsPurifying(); }, 10s);
  });
  EXPECT_EQ(CellOf(world.Me().Saved(), kDead).state(), data::GridStateUnlockAndCured);
}

TEST(Land, AnOpenedAreaStaysOpen) {
  constexpr int kArea = 1;
  constexpr Point kInside{19, 9};
  const auto expectOpen = [&] {
    EXPECT_NE(MapMgr::GetMapGrid(kInside)->State(), MapGridState::Locked);
    EXPECT_FALSE(MapMgr::GetMapGrid(kInside)->sealLock);
    EXPECT_TRUE(MapMgr::GetEntity(Point{18, 12})->ActiveSelf());
    EXPECT_FALSE(MapMgr::CheckSeallockState(*TableDataMgr::GetSingleMapUnlockTableData(kArea + 1)));
    EXPECT_FALSE(SeallockTipComponent::AlreadyExists(kArea));
    EXPECT_TRUE(SeallockTipComponent::AlreadyExists(kArea + MapMgr::seallockAmount)) << "the next one is on offer";
  };
  World world{Account::PastTutorial().AtLevel(3)};
  world.Play([&](Player& player) {
    BringIntoView(player, kInside);
    // Of the tips still locked, only the one that needs the least power offers its hint.
    const auto& competing = SeallockTipComponentMgr::seallockTipList();
    // The comparison needs a rival, and the smallest element must exist before it is dereferenced.
    // A failed ASSERT leaves this lambda only, so the second session below still runs.
    ASSERT_GE(competing.size(), 2u);
    const auto hint = [](const Loan<SeallockTipComponent>& tip) {
      return tip->GetNode().FindDescendant("lockStateComponentButton")->ActiveSelf();
    };
    const auto least =
        std::ranges::min_element(competing, {}, [](const auto& tip) { return tip->Area()->monsterPower; });
    for (const Loan<SeallockTipComponent>& tip : competing) EXPECT_EQ(hint(tip), tip == *least) << tip->Area()->id;
    const auto inView = std::ranges::find_if(competing, [](const auto& tip) { return tip->Area()->id == kArea; });
    ASSERT_NE(inView, competing.end());
    EXPECT_TRUE((*inView)->GetNode().ActiveInHierarchy());
    player.Shot("sealed");
    // Opened by a direct call and not through the tip, so the hint and its cost play no part in
    // what is checked afterwards.
    MapMgr::UnLockSealLock(kArea);
    player.RunFor(5s);
    player.Shot("opened");
    expectOpen();
  });
  world.Play([&](Player&) { expectOpen(); });
}

}  // namespace
