#include "support/journey/raid_watch.h"

#include <gtest/gtest.h>

#include "battle/headless_battle.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/reports.h"
#include "game/common/com_util/supplies.h"
#include "game/pvp/model/matches.h"
#include "support/server/test_server.h"

namespace {

bool IsRaid(BattleType type) { return type == BattleType::Match || type == BattleType::Revenge; }

std::int64_t GoldOf(const google::protobuf::Map<uint32_t, int32_t>& materials) {
  const auto gold = materials.find(data::VariableMoney);
  return gold == materials.end() ? 0 : gold->second;
}

}  // namespace

RaidWatch::Side RaidWatch::Defender(int id) const {
  const SavedGame saved = TestUser(*server_, id).Saved();
  Side side{.gold = saved.game().currencymaterial().money(), .trophies = saved.trophy()};
  for (const auto& [cell, info] : saved.defensive().gridmap()) side.gold += info.griddata().losses();
  return side;
}

void RaidWatch::AfterFrame() {
  using namespace BattleSystem;
  const ClientMatchData& match = BattleModel::CurrentMatchData();
  const int defenderId = static_cast<int>(match.player.userid());
  if (!IsRaid(CurrentType()) || CurrentProgress() == BattleProgress::None || defenderId == 0) {
    raid_.reset();
    return;
  }
  if (!raid_ || raid_->defenderId != defenderId || raid_->matchTime != match.time) {
    // Nothing of the raid is settled before its report.
    if (FightResponse()) return;
    raid_ = Raid{.defenderId = defenderId,
                 .matchTime = match.time,
                 .attacker = {.gold = ComUtil::GetSuppliesValue(data::VariableMoney),
                              .trophies = ComUtil::GetSuppliesValue(data::VariablePVPPoints)},
                 .defender = Defender(defenderId)};
  }
  if (!raid_->settled && FightResponse()) Settle(*raid_);
}

void RaidWatch::Settle(Raid& raid) {
  raid.settled = true;
  const network::RequestEndFightResponse& judgement = *BattleSystem::FightResponse();
  const std::int64_t gold = GoldOf(judgement.materiallist());
  const data::PVPUpdateTrophy& trophies = judgement.updatetrophy();
  const BattleOutcome fought = OutcomeOf(BattleSystem::Logic());
  std::int64_t plundered = 0;
  for (const auto& [cell, taken] : fought.plundered) plundered += taken;

  // The judgement is the battle that this client fought: the server has the same setup and deployments.
  EXPECT_EQ(judgement.stars(), fought.stars) << "The server judged the raid on " << raid.defenderId << " otherwise";
  // What the defender can pay of it, no more.
  EXPECT_LE(gold, plundered);
  EXPECT_GE(gold, 0);

  // The attacker has what the judgement gives.
  EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableMoney), raid.attacker.gold + gold);
  EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariablePVPPoints),
            std::max<std::int64_t>(raid.attacker.trophies + trophies.attackerupdatetrophy(), 0));

  // The defender pays it from the purse and the mines, and takes the trophies; one of the opponents that the world
  // starts with stays whole.
  const Side before = raid.defender;
  const Side after = Defender(raid.defenderId);
  const bool whole = after.gold == before.gold && after.trophies == before.trophies;
  if (whole) return;
  EXPECT_EQ(after.gold, before.gold - gold) << "The defender " << raid.defenderId << " paid otherwise";
  EXPECT_EQ(after.trophies, std::max<std::int64_t>(before.trophies + trophies.defenderupdatetrophy(), 0))
      << "The defender " << raid.defenderId << " has other trophies";
}
