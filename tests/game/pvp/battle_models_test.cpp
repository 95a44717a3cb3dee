// The reinforcement card of each kind of battle, and the mark of an attack on the player, without a server.
#include "framework/timer_mgr.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/pvp/model/combat_cards.h"
#include "game/pvp/model/matches.h"
#include "support/ui/interface_test.h"

namespace {

constexpr int kReinforcement = 520102;

class BattleModels : public InterfaceTest {
 protected:
  ~BattleModels() override { BattleModel::ClearMatches(); }

  static bool OffersAReinforcement(BattleType type) {
    FightingSceneModel::Current().fightingType = type;
    BattleModel::RefreshCombatProcess();
    return BattleModel::ReinforceData() != nullptr;
  }
};

TEST_F(BattleModels, OnlyTheBattlesThatTakeAReinforcementOfferTheLastMatchsOne) {
  network::MatchCommonResponse match;
  match.set_attackerreinforce(kReinforcement);
  BattleModel::MatchPlayer(match);
  ASSERT_TRUE(OffersAReinforcement(BattleType::Match));
  const Ref<CombatUnitItemData> card = BattleModel::ReinforceData();
  EXPECT_EQ(card->monsterId, kReinforcement);
  EXPECT_EQ(BattleModel::CurrentCombatArmy().front(), card) << "one card, shared";

  // A look at a map and a replay take no reinforcement, and leave the card of the battle before as it is.
  for (const BattleType other : {BattleType::Display, BattleType::Replay, BattleType::FencingReply}) {
    EXPECT_TRUE(OffersAReinforcement(other));
    EXPECT_EQ(BattleModel::ReinforceData(), card);
  }
  // A friendly match gives its own, here none.
  BattleModel::MatchPlayer(network::GetFriendFightTerrainResponse(), "friendly-1");
  EXPECT_FALSE(OffersAReinforcement(BattleType::Fencing));

  // A look at a map taken up as a friendly match offers that match's, while the scene is still the look's.
  BattleModel::MatchPlayer(match);
  FightingSceneModel::Current().fightingType = BattleType::Display;
  BattleModel::RefreshCombatProcess(BattleType::Fencing);
  ASSERT_NE(BattleModel::ReinforceData(), nullptr);
  EXPECT_EQ(BattleModel::ReinforceData()->monsterId, kReinforcement);
}

TEST_F(BattleModels, ASecondAttackPushReplacesTheMarksTimer) {
  network::PushFightingResponse push;
  push.mutable_player()->set_nickname("Raider");
  BattleModel::PlayerBeAttacking(push);
  const int first = BattleModel::BeAttackingTimer();
  BattleModel::PlayerBeAttacking(push);
  EXPECT_EQ(TimerMgr::GetTimerStatus(first), TimerStatus::Closed);
  EXPECT_NE(TimerMgr::GetTimerStatus(BattleModel::BeAttackingTimer()), TimerStatus::Closed);

  const int second = BattleModel::BeAttackingTimer();
  BattleModel::PlayerBeAttacked();
  EXPECT_FALSE(BattleModel::BeAttacking());
  EXPECT_EQ(TimerMgr::GetTimerStatus(second), TimerStatus::Closed);
}

TEST_F(BattleModels, TheMarkOfAnAttackEndsABattlesLengthAfterItsPushWhenNoEndIsPushed) {
  constexpr std::int64_t kPushedAt = 1'780'000'000;
  const auto at = [this](std::int64_t second) {
    TimerMgr::ResetSeverTimestamp(second * 1000, 0);
    RunFor(std::chrono::milliseconds(100));
  };
  at(kPushedAt);
  network::PushFightingResponse push;
  push.mutable_player()->set_nickname("Raider");
  BattleModel::PlayerBeAttacking(push);
  at(kPushedAt + 179);
  EXPECT_TRUE(BattleModel::BeAttacking());
  at(kPushedAt + 181);
  EXPECT_FALSE(BattleModel::BeAttacking());
  EXPECT_EQ(BattleModel::BeAttackingData().player().nickname(), "Raider") << "the push that told of it stays";
}

}  // namespace
