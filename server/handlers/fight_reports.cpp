// The course and the end of an attack on another player. The server does not run battles: it keeps the attacker's
// items, and holds the reported result to what was at stake.
#include <set>

#include "server/defence/defence.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/pvp/fights.h"
#include "server/pvp/opponents.h"
#include "server/tasks/statistics.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr uint32_t kStepMs = 20;
constexpr uint32_t kLongestBattleMs = 180'000;
constexpr uint32_t kMostStars = 3;

enum class Kind { Ranked, Friendly };

network::ReconnectResponse& OpenFight(const User& attacker, Kind kind) {
  network::ReconnectResponse& fight = Fights::Open(attacker);
  Require(fight.has_defender(), network::StatusReportFightEndReportError);
  Require(Fights::FriendMatchId(attacker).empty() == (kind == Kind::Ranked), network::StatusReportFightIllegalError);
  return fight;
}

/// Keeps each item once, in the order of the flows, however often and late it comes.
template <class Report>
void Keep(network::ReconnectResponse& fight, const Report& report) {
  auto& process = *fight.mutable_process();
  for (const data::PVPItem& item : report.list()) {
    Require(item.flow() > 0 && item.time() % kStepMs == 0 && item.time() <= kLongestBattleMs,
            network::StatusReportFightIllegalError);
    if (std::ranges::count(process, item.flow(), &data::PVPItem::flow) > 0) continue;
    *process.Add() = item;
    for (int i = process.size() - 1; i > 0 && process[i - 1].flow() > item.flow(); --i) process.SwapElements(i - 1, i);
  }
}

void ReportProcess(User& user, const network::ReportFightProcessEvent& report) {
  network::ReconnectResponse& fight = OpenFight(user, Kind::Ranked);
  if (fight.process().empty() && !report.list().empty()) {
    network::PushFightingResponse push;
    *push.mutable_player() = user.Card();
    Users::Get(fight.defender().userid()).Push(cmd::PushFightingResponse, push);
  }
  Keep(fight, report);
}

void ReportFriendlyProcess(User& user, const network::FriendMatchReportProcessEvent& report) {
  Keep(OpenFight(user, Kind::Friendly), report);
}

/// No building gives more gold than it had on offer.
template <class EndEvent>
data::FightHistoryItem ResultOf(const network::ReconnectResponse& fight, const EndEvent& event) {
  Require(event.time() <= kLongestBattleMs && event.stars() <= kMostStars && event.destructionrate() >= 0 &&
              event.destructionrate() <= 1,
          network::StatusFightVerifyError);
  data::FightHistoryItem result;
  result.set_result(event.stars() > 0 ? data::AttackResultTypeWin : data::AttackResultTypeFail);
  result.set_totaltime(event.time());
  result.set_stars(event.stars());
  result.set_destructionrate(event.destructionrate());
  result.set_version(event.version());
  for (const auto& [cell, offered] : fight.plunderablemap()) {
    const auto taken = event.plunderedmap().find(cell);
    if (taken != event.plunderedmap().end()) (*result.mutable_plunderedmap())[cell] = std::min(taken->second, offered);
  }
  return result;
}

bool ReinforcementDefended(const network::ReconnectResponse& fight) {
  const auto isReinforcement = [](const data::FightObjectData& unit) {
    return unit.type() == data::FightObjectTypeDefenderReinforce;
  };
  return std::ranges::any_of(fight.process(), [&](const data::PVPItem& item) {
    return isReinforcement(item.verify().defender().attacked()) ||
           std::ranges::any_of(item.verify().attacker().attackerlist(), isReinforcement,
                               &data::FightObjectHarmData::attacker);
  });
}

/// Takes what was plundered from the defender: a mine's share from the gold that it has dug up, the rest (the base
/// camp's) from the defender's own gold, as far as it goes. Gives the sum that the defender has lost.
uint32_t SettleDefender(const User& attacker, const network::ReconnectResponse& fight,
                        const data::FightHistoryItem& result) {
  const User defender = Users::Get(fight.defender().userid());
  network::PushFoughtResponse push;
  *push.mutable_player() = attacker.Card();
  *push.mutable_updatetrophy() = result.updatetrophy();

  // The opponents that every world starts with stay worth attacking.
  const bool seeded = Opponents::IsSeeded(defender);
  if (!seeded) {
    defender.Add(data::VariablePVPPoints, result.updatetrophy().defenderupdatetrophy());
    if (ReinforcementDefended(fight)) {
      push.set_reinforcement(fight.defensive().monsterid());
      Guilds::UseUpReinforcement(defender);
    }
  }
  uint32_t fromPurse = 0;
  for (const auto& [cell, taken] : result.plunderedmap()) {
    auto& grid = *defender.Defence().mutable_gridmap();
    const auto at = grid.find(cell);
    const int kind = at == grid.end() ? 0 : KindOfObject(at->second.griddata().baseid());
    if (kind != ObjectKind::kGoldMine && kind != ObjectKind::kSecondGoldMine) {
      fromPurse += taken;
      continue;
    }
    data::DefensiveGridData& mine = *at->second.mutable_griddata();
    const uint32_t lost = std::min(taken, mine.losses());
    if (!seeded) mine.set_losses(mine.losses() - lost);
    (*push.mutable_minedata())[cell] = mine.losses();
    push.set_plundermoney(push.plundermoney() + lost);
  }
  if (!seeded) fromPurse = std::min<uint32_t>(fromPurse, std::max(defender.Amount(data::VariableMoney), 0));
  if (fromPurse > 0 && !seeded) defender.Spend(data::VariableMoney, fromPurse);
  push.set_pursemoney(fromPurse);
  push.set_plundermoney(push.plundermoney() + fromPurse);
  defender.Push(cmd::PushFoughtResponse, push);
  return push.plundermoney();
}

void PayForAttack(const User& user) {
  data::FreeMatchData& free = Fights::FreeMatches(user);
  if (free.remainingcount() > 0) return free.set_remainingcount(free.remainingcount() - 1);
  user.Spend(data::VariableLightning,
             std::min(ConstValue(GameConst::kMatchActionPoints), user.Amount(data::VariableLightning)));
}

void CountAttack(const User& user, const data::FightHistoryItem& result) {
  constexpr config::Statistic kByStars[] = {config::CumulativeNumberOfPvpFailures,
                                            config::AccumulatedNumberOfTimesToGetOneStar,
                                            config::CumulativeNumberOfTwoStars, config::AccumulatedNumberOfThreeStars};
  ++Statistics::Of(user, kByStars[result.stars()]);
  Statistics::Of(user, config::TotalNumberOfGoldCoinsSnatched) += result.plunder().plunder();
  uint64_t& mostTrophies = Statistics::Of(user, config::HighestNumberOfTrophiesReached);
  mostTrophies = std::max<uint64_t>(mostTrophies, user.Amount(data::VariablePVPPoints));
}

/// 0 for what does not count toward the destruction.
int HitPointsOf(int id) {
  using enum CombatUnitEnum;
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id);
  const auto kind = row ? static_cast<CombatUnitEnum>(row->defensiveType) : None;
  if (kind == None || kind == Trap || kind == Wall || kind == Hero) return 0;
  if (const auto other = TableDataMgr::TryGetSingleDestructEventTableData(id)) return other->attackNumToKill;
  if (const auto house = TableDataMgr::TryGetSingleHouseTableData(id)) return house->bloodVolume;
  const auto tower = TableDataMgr::TryGetSingleTowerTableData(id);
  return tower ? tower->bloodVolume : 0;
}

struct Destruction {
  float rate = 0;
  /// Whether the map has a base camp that counts; a keep of level 0 is only its site, and does not.
  bool hasCamp = false;
  bool campDestroyed = false;
  /// Of the buildings that count.
  std::vector<uint32_t> cells;

  /// Half destroyed, all destroyed and the base camp destroyed: one star each.
  uint32_t Stars() const { return (rate >= 0.5f) + (rate >= 1) + campDestroyed; }
};

/// What the deaths that the reports name have destroyed: a building counts with all its hit points once it has fallen,
/// as the battle counts it. The map is the one that the attacker was given, with the levels that it had then, whatever
/// the defender has done since.
Destruction DestructionOf(const network::ReconnectResponse& fight) {
  std::set<uint32_t> destroyed;
  for (const data::PVPItem& item : fight.process()) destroyed.insert(item.verify().defender().attacked().onlyid());
  Destruction destruction;
  int allHp = 0;
  int destroyedHp = 0;
  for (const auto& [cell, info] : fight.defensive().gridmap()) {
    if (info.griddata().baseid() == 0) continue;
    const int id = Defence::ObjectIdOf(fight.defensive(), info.griddata());
    const int hp = HitPointsOf(id);
    const bool isCamp = hp > 0 && TableDataMgr::GetSingleMapObjectTableData(id)->objectType == ObjectKind::kBaseCamp;
    allHp += hp;
    destruction.hasCamp |= isCamp;
    if (!destroyed.contains(info.griddata().onlyid()) || hp == 0) continue;
    destroyedHp += hp;
    destruction.campDestroyed |= isCamp;
    destruction.cells.push_back(cell);
  }
  destruction.rate = static_cast<float>(destroyedHp) / std::max(allHp, 1);
  return destruction;
}

/// A win needs a building that counts to have fallen, two stars the base camp, three the camp and half of the map at
/// least. On a map without a base camp that counts, two stars need half of the map. The client's count of the map may
/// leave out what the server's counts, so the bound is a loose one.
void RequireDestroyed(const network::ReconnectResponse& fight, const network::RequestEndFightEvent& event) {
  const Destruction reported = DestructionOf(fight);
  const bool half = reported.rate >= 0.5f;
  uint32_t most = 0;
  if (reported.campDestroyed) {
    most = half ? 3 : 2;
  } else if (!reported.cells.empty()) {
    most = !reported.hasCamp && half ? 2 : 1;
  }
  Require(event.stars() <= most && (event.destructionrate() == 0 || !reported.cells.empty()),
          network::StatusFightVerifyError);
}

network::RequestEndFightResponse EndFight(User& user, const network::RequestEndFightEvent& event) {
  const network::ReconnectResponse& fight = OpenFight(user, Kind::Ranked);
  RequireDestroyed(fight, event);
  data::FightHistoryItem result = ResultOf(fight, event);
  *result.mutable_updatetrophy() = result.stars() > 0 ? fight.wintrophy() : fight.losetrophy();
  // The attacker gets what the defender pays, which may be less than the buildings held.
  const uint32_t loot = SettleDefender(user, fight, result);
  result.mutable_plunder()->set_plunder(loot);
  result.mutable_plunder()->set_plundered(loot);

  PayForAttack(user);
  if (std::ranges::count(fight.process(), data::PVPReinforceBattle, &data::PVPItem::event) > 0) {
    Guilds::UseUpReinforcement(user);
  }
  user.Add(data::VariableMoney, loot);
  user.Add(data::VariablePVPPoints, result.updatetrophy().attackerupdatetrophy());
  CountAttack(user, result);
  data::PVPStarsReward& reward = *user.Defence().mutable_starreward();
  if (reward.count() > 0) reward.set_stars(reward.stars() + result.stars());

  network::RequestEndFightResponse reply;
  if (loot > 0) (*reply.mutable_materiallist())[data::VariableMoney] = loot;
  *reply.mutable_updatetrophy() = result.updatetrophy();
  reply.set_stars(result.stars());
  Fights::Close(user, std::move(result));
  return reply;
}

void EndFriendlyFight(User& user, const network::FriendMatchRequestEndEvent& event) {
  Fights::Close(user, ResultOf(OpenFight(user, Kind::Friendly), event));
}

/// An attack that was cut off counts with the buildings that were reported destroyed.
network::RequestEndFightResponse FinishUnfinished(User& user) {
  const network::ReconnectResponse& fight = OpenFight(user, Kind::Ranked);
  network::RequestEndFightEvent event;
  event.set_version(TableDataMgr::GetTableDataVersion());
  for (const data::PVPItem& item : fight.process()) event.set_time(item.time());
  const Destruction destruction = DestructionOf(fight);
  for (const uint32_t cell : destruction.cells) (*event.mutable_plunderedmap())[cell] = UINT32_MAX;
  event.set_destructionrate(destruction.rate);
  event.set_stars(destruction.Stars());
  return EndFight(user, event);
}

}  // namespace

SERVER_FEATURE(FightReports) {
  OnCommand(cmd::ReportFightProcess, ReportProcess);
  OnCommand(cmd::RequestEndFight, EndFight);
  OnCommand(cmd::ActiveFinish, FinishUnfinished);
  OnCommand(cmd::FriendMatchReportProcess, ReportFriendlyProcess);
  OnCommand(cmd::FriendMatchRequestEnd, EndFriendlyFight);
}
