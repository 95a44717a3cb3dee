// The server's side of the monster collection and the codex.

#include <gtest/gtest.h>

#include "support/server/test_server.h"

namespace {

constexpr int kMossling = 520302;
constexpr int kLeafhopper = 520303;
/// Its rewards in the codex.
constexpr int kLeafhopperExp = 15, kLeafhopperDiamonds = 3;
/// That of merging three creatures of the second level.
constexpr int kThreeMosslingsExp = 3;

const auto& CodexOf(const SavedGame& saved) { return saved.game().sign().signdata(); }

network::SynthesisMonsterEvent ThreeMosslings(uint32_t made) {
  network::SynthesisMonsterEvent event;
  network::MonsterMergeData& merge = *event.mutable_merge();
  merge.set_monsterid(kMossling);
  for (const uint32_t onlyId : {1u, 2u, 3u}) merge.add_srclist(onlyId);
  merge.add_destlist(made);
  event.mutable_extra()->set_addexp(kThreeMosslingsExp);
  return event;
}

TEST(Collection, AMergeDiscoversWhatItMakesAndItsRevealPaysOnce) {
  TestServer server;
  const TestUser ann = server.AddUser();
  ann.Control("monsters", Json::Object{{"id", kMossling}, {"count", 3}});
  const SavedGame before = ann.Saved();
  ASSERT_FALSE(CodexOf(before).contains(kLeafhopper));

  ann.Ask(cmd::SynthesisMonster, ThreeMosslings(100));
  const SavedGame merged = ann.Saved();
  EXPECT_FALSE(merged.game().monster().list().contains(kMossling));
  EXPECT_TRUE(merged.game().monster().list().at(kLeafhopper).list().contains(100));
  // Waiting for its reveal, and its experience is paid with the merge's.
  ASSERT_TRUE(CodexOf(merged).contains(kLeafhopper));
  EXPECT_FALSE(CodexOf(merged).at(kLeafhopper));
  EXPECT_EQ(merged.game().currencymaterial().exp(),
            before.game().currencymaterial().exp() + kThreeMosslingsExp + kLeafhopperExp);

  // The reveal is paid once; a claim for an entry that does not wait pays nothing, and is not refused.
  network::TapSignEvent reveal;
  reveal.set_id(kLeafhopper);
  reveal.set_adddiamond(kLeafhopperDiamonds);
  const int64_t diamonds = merged.game().currencymaterial().diamond();
  for (int claim = 0; claim < 2; ++claim) {
    EXPECT_EQ(ann.Try(cmd::TapSign, reveal), 0);
    EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), diamonds + kLeafhopperDiamonds);
  }
  EXPECT_TRUE(CodexOf(ann.Saved()).at(kLeafhopper));
  reveal.set_id(kLeafhopper + 1);
  EXPECT_EQ(ann.Try(cmd::TapSign, reveal), 0);
  EXPECT_FALSE(CodexOf(ann.Saved()).contains(kLeafhopper + 1));
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), diamonds + kLeafhopperDiamonds);
}

TEST(Collection, AMergeOfMonstersThatAreGoneIsRefused) {
  TestServer server;
  const TestUser ann = server.AddUser();
  ann.Control("monsters", Json::Object{{"id", kMossling}, {"count", 2}});
  EXPECT_NE(ann.Try(cmd::SynthesisMonster, ThreeMosslings(100)), 0);
  EXPECT_FALSE(ann.Saved().game().monster().list().contains(kLeafhopper));
}

}  // namespace
