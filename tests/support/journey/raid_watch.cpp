/*
 * Follows the client's battle from frame to frame and compares its outcome with the server's.
 * AfterFrame remembers the match of the last map on display, takes both sides' holdings when a
 * watched fight begins, and hands that baseline to one of two checks once the fight is over. Raids
 * and revenges are held to the end-of-fight response, fencing matches to the record kept under the
 * invitation's id. Both checks compare against the baseline in raid_, so it has to be taken before
 * the report settles anything.
 */
#include "support/journey/raid_watch.h"

#include <gtest/gtest.h>

#include <map>

#include "battle/headless_battle.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/reports.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_assistance.h"
#include "game/pvp/model/matches.h"
#include "support/server/test_server.h"

namespace {

bool IsRaid(BattleType type) { return type == BattleType::Match || type == BattleType::Revenge; }
bool IsWatched(BattleType type) { return IsRaid(type) || type == BattleType::Fencing; }

// A response without a gold entry counts as a gain of 0.
std::int64_t GoldOf(const google::protobuf::Map<uint32_t, int32_t>& materials) {
  const auto gold = materials.find(data::VariableMoney);
  return gold == materials.end() ? 0 : gold->second;
}

}  // namespace

// Reads the client's own state, whereas Defender reads what the server has saved. The attacker's
// checks therefore also show whether the client applied the result.
RaidWatch::Side RaidWatch::Attacker() const {
  return {.gold = ComUtil::GetSuppliesValue(data::VariableMoney),
          .trophies = ComUtil::GetSuppliesValue(data::VariablePVPPoints),
          .reinforcement = static_cast<std::uint32_t>(GuildModel::BeAidedMonsterId())};
}

RaidWatch::Side RaidWatch::Defender(int id) const {
  const SavedGame saved = TestUser(*server_, id).Saved();
  Side side{.gold = saved.game().currencymaterial().money(),
            .trophies = saved.trophy(),
            .reinforcement = saved.defensive().monsterid()};
  // A purse of 500 and mines holding 200 and 100 make 800. One sum for both places means that a
  // payment of 150 must leave 650, however it is split between purse and mines.
  for (const auto& [cell, info] : saved.defensive().gridmap()) side.gold += info.griddata().losses();
  return side;
}

bool RaidWatch::IsSeeded(int id) const {
  return server_->Control("seeded-opponent", Json::Object{{"userId", id}}).AsBool();
}

// The match last on display wins if it belongs to this defender; otherwise the guild's posted
// matches are searched. An empty result means that neither knows one, which SettleFriendly reports
// as a failure.
std::string RaidWatch::InvitationOf(int defenderId) const {
  if (shownDefender_ == defenderId && !shownMatch_.empty()) return shownMatch_;
  const Ref<data::GuildFriendMatchData>* posted = GuildModel::allFriendMatchDic.Find(defenderId);
  return posted ? (*posted)->matchid() : std::string();
}

void RaidWatch::AfterFrame() {
  using namespace BattleSystem;
  const ClientMatchData& match = BattleModel::CurrentMatchData();
  // Display is not a watched type, so this frame still drops raid_ below. The remembered pair
  // lives outside raid_ and so survives until the fight starts.
  if (CurrentType() == BattleType::Display && !match.matchId.empty()) {
    shownMatch_ = match.matchId;
    shownDefender_ = static_cast<int>(match.player.userid());
  }
  const BattleType type = CurrentType();
  const int defenderId = static_cast<int>(match.player.userid());
  if (!IsWatched(type) || CurrentProgress() == BattleProgress::None || defenderId == 0) {
    raid_.reset();
    return;
  }
  // A raid is over only when its response is there, since Settle dereferences it; a fencing match
  // goes by its progress alone.
  const bool over = IsRaid(type) ? FightResponse() != nullptr : CurrentProgress() == BattleProgress::Completed;
  // The match time tells two fights against the same defender apart, so the second gets a baseline
  // of its own.
  if (!raid_ || raid_->type != type || raid_->defenderId != defenderId || raid_->matchTime != match.time) {
    // Nothing of the fight is settled before its report.
    if (over) return;
    // The seeded question goes to the server for raids only. The invitation is looked up now and
    // kept, so that the settlement does not depend on what is shown by then.
    raid_ = Raid{.type = type,
                 .defenderId = defenderId,
                 .matchTime = match.time,
                 .seeded = IsRaid(type) && IsSeeded(defenderId),
                 .matchId = type == BattleType::Fencing ? InvitationOf(defenderId) : std::string(),
                 .attacker = Attacker(),
                 .defender = Defender(defenderId)};
  }
  if (raid_->settled || !over) return;
  // Set before the checks, because the fight stays over in the frames that follow and would be
  // settled again in each of them.
  raid_->settled = true;
  if (IsRaid(type)) {
    Settle(*raid_);
  } else {
    SettleFriendly(*raid_);
  }
}

void RaidWatch::Settle(Raid& raid) {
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
  // Trophies stop at zero: an attacker with 20 who loses 30 is expected to have 0, not -10.
  EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariablePVPPoints),
            std::max<std::int64_t>(raid.attacker.trophies + trophies.attackerupdatetrophy(), 0));

  // The defender pays it from the purse and the mines, and takes the trophies; the opponents that the world starts
  // with stay whole.
  if (raid.seeded) return;
  const Side after = Defender(raid.defenderId);
  EXPECT_EQ(after.gold, raid.defender.gold - gold) << "The defender " << raid.defenderId << " paid otherwise";
  EXPECT_EQ(after.trophies, std::max<std::int64_t>(raid.defender.trophies + trophies.defenderupdatetrophy(), 0))
      << "The defender " << raid.defenderId << " has other trophies";
}

/// A friendly match moves nothing on either side: its result is only told to the guild, and kept to be replayed.
void RaidWatch::SettleFriendly(Raid& raid) {
  const BattleOutcome fought = OutcomeOf(BattleSystem::Logic());
  // A fatal assertion returns from this function, so no record is read under an empty id.
  ASSERT_FALSE(raid.matchId.empty()) << "The friendly match on " << raid.defenderId << " has no known invitation";
  const auto record = server_->Read<data::FightHistoryItem>(raid.matchId);
  EXPECT_EQ(record.stars(), static_cast<std::uint32_t>(fought.stars))
      << "The server judged the friendly match " << raid.matchId << " otherwise";
  EXPECT_EQ(record.destructionrate(), fought.destructionRate)
      << "The server judged the friendly match " << raid.matchId << " otherwise";
  // What was taken of each building's gold, which the client values at the match's time as the judge does; nobody pays.
  std::map<std::uint32_t, std::uint32_t> taken;
  // Cells with nothing taken are left out, so {3: 40, 7: 0} is compared as {3: 40}. A zero entry
  // would otherwise make the maps differ.
  for (const auto& [cell, gold] : fought.plundered) {
    if (gold > 0) taken[static_cast<std::uint32_t>(cell)] = static_cast<std::uint32_t>(gold);
  }
  EXPECT_EQ(taken, (std::map<std::uint32_t, std::uint32_t>(record.plunderedmap().begin(), record.plunderedmap().end())))
      << "The server judged the plunder of the friendly match " << raid.matchId << " otherwise";

  const Side attacker = Attacker();
  EXPECT_EQ(attacker.gold, raid.attacker.gold) << "A friendly match gave the attacker gold";
  EXPECT_EQ(attacker.trophies, raid.attacker.trophies) << "A friendly match moved the attacker's trophies";
  // With no borrowed monster at the start there is nothing to keep, and one that arrives during
  // the fight is no failure.
  if (raid.attacker.reinforcement != 0) {
    EXPECT_EQ(attacker.reinforcement, raid.attacker.reinforcement) << "A friendly match used up the borrowed monster";
  }
  const Side defender = Defender(raid.defenderId);
  EXPECT_EQ(defender.gold, raid.defender.gold) << "The defender " << raid.defenderId << " paid for a friendly match";
  EXPECT_EQ(defender.trophies, raid.defender.trophies)
      << "The defender " << raid.defenderId << " has other trophies after a friendly match";
  EXPECT_EQ(defender.reinforcement, raid.defender.reinforcement)
      << "A friendly match used up the reinforcement of " << raid.defenderId;
}
