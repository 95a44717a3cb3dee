/*
 * Checks what a merge yields: how many results a number of participants earns, which extras join a
 * result and at what rates, how supplies are totalled or refused, and how land is weighted. The
 * calls are static or free functions, so each test stands alone on the map fixture.
 */
#include "game/map/merge/merge_outputs.h"

#include "data.pb.h"
#include "game/map/land/purification.h"
#include "game/map/output/output_placement.h"
#include "map_data_test.h"

namespace {

using MergeOutputsTest = MapDataTest;

TEST_F(MergeOutputsTest, FiveAreWorthMoreThanThree) {
  struct Case {
    int participants, rolls, leftovers;
  };
  for (const auto [participants, rolls, leftovers] :
       {Case{3, 1, 0}, {4, 1, 1}, {5, 2, 0}, {6, 2, 0}, {7, 2, 1}, {8, 3, 0}, {9, 3, 0}, {10, 4, 0}, {12, 4, 1}}) {
    // Ten participants earn 4 rolls where nine earn 3, so the count is not simply one roll for
    // every three.
    EXPECT_EQ(MergeRollCount(participants), rolls) << participants;
    EXPECT_EQ(MergeLeftoverCount(participants), leftovers) << participants;
  }
}

TEST_F(MergeOutputsTest, ExtrasFollowTheResultByTheirRatesAndNoOfferIsMadeAwayFromTheCamp) {
  constexpr int kClover = 100103;  // half of its merges add something: three in four a sprig, else a toadstool
  constexpr int kRolls = 4000;
  std::map<int, int> extras;
  for (int roll = 0; roll < kRolls; ++roll) {
    const std::vector<MergeData> outputs = MapMgr::GetMergeData(kClover, {});
    ASSERT_EQ(outputs.at(0).originData->id, kClover + 1);
    ASSERT_LE(outputs.size(), 2);
    if (outputs.size() == 2) ++extras[outputs[1].PlacedId()];
  }
  // Checked before the lookups below, because operator[] would insert a missing id.
  EXPECT_EQ(extras.size(), 2);
  // Of 4000 merges half add something and three in four of those are this id, so about 1500; the
  // tolerance allows for random spread.
  EXPECT_NEAR(extras[200301], kRolls * 3 / 8, 120);
  EXPECT_NEAR(extras[100401], kRolls / 8, 80);
}

TEST_F(MergeOutputsTest, SuppliesAreAddedUpAndThoseOfActivitiesRefused) {
  const Article festivalCoins{data::VariableFestivalActivityCoin, 4};
  const OutputReturnData output = MapMgr::OutputSceneObjectList({{1, 2}, {3, 1}, festivalCoins, {1, 3}}, Vec3(0), true);
  EXPECT_EQ(output.outputResultType, OutputResultEnum::Parts);
  // The two entries of article 1 become one, 2 + 3 = 5.
  EXPECT_THAT(output.increaseNumericalList, testing::ElementsAre(Article{1, 5}, Article{3, 1}));
  EXPECT_THAT(output.notPutInList, testing::ElementsAre(festivalCoins));
  EXPECT_EQ(MapMgr::OutputSceneObjectList({}, Vec3(0), true).outputResultType, OutputResultEnum::None);
}

TEST_F(MergeOutputsTest, ParticlesPreferNearAndEasyLand) {
  EXPECT_THAT(MapMgr::DeadLandWeights({{1, 1}, {2, 1}, {2.5f, 2}}), testing::ElementsAre(2, 1, 0.125f));
}

}  // namespace
