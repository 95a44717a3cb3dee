// The course and the end of an attack on another player. The server keeps the deployments and the quit that the
// attacker reports and, at the end, fights the battle again from them on a judge's thread: its result is the result.
// The attacker's own account of the result only tells an honest client, which ran the same battle, from another.
#include "server/handlers/fight_reports.h"

#include "base/debug.h"
#include "platform/crypto.h"
#include "server/core/paces.h"
#include "server/core/registry.h"
#include "server/defence/defence.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/pvp/fights.h"
#include "server/pvp/judges.h"
#include "server/pvp/opponents.h"
#include "server/pvp/protection.h"
#include "server/pvp/raids.h"
#include "server/tasks/progress.h"
#include "server/tasks/statistics.h"
#include "tables/table_data_mgr.h"

namespace {

using Raids::Verdict;

enum class Kind { Ranked, Friendly };

/// The reply to the end of the user's last fight, kept from its settlement until his next attack begins: a request for
/// that end that comes later, such as the one that the client sends again after a cut while it was judged, whose first
/// reply went with the connection, is answered with it.
constexpr char kSettledEnd[] = "settled fight end";

void KeepSettledEnd(const User& attacker, Kind kind, int code, const std::string& reply) {
  attacker.Note(kSettledEnd) =
      Json::Object{{"friendly", kind == Kind::Friendly}, {"code", code}, {"reply", Crypto::ToBase64(reply)}};
}

/// Whether the user has no open fight but the settled one of that kind, whose reply is kept; the running command then
/// answers with that reply.
bool AnswersWithTheSettledEnd(const User& attacker, Kind kind) {
  if (Fights::Read(attacker).has_defender()) return false;
  const Json& kept = attacker.Note(kSettledEnd);
  if (!kept.IsObject() || kept["friendly"].AsBool() != (kind == Kind::Friendly)) return false;
  AnswerWith(static_cast<network::Status>(kept["code"].AsInt()));
  return true;
}

std::string SettledEndOf(const User& attacker) {
  return Crypto::FromBase64(attacker.Note(kSettledEnd)["reply"].AsString()).value_or(std::string());
}

template <class Fight>
Fight& RequireOpen(const User& attacker, Kind kind, Fight& fight) {
  Require(fight.has_defender(), network::StatusReportFightEndReportError);
  Require(Fights::FriendMatchId(attacker).empty() == (kind == Kind::Ranked), network::StatusReportFightIllegalError);
  return fight;
}

network::ReconnectResponse& OpenFight(const User& attacker, Kind kind) {
  return RequireOpen(attacker, kind, Fights::Open(attacker));
}

/// For an end, which hands a copy to the judges: a fight holds the defender's whole map, which the transaction would
/// otherwise write out again to see whether it has changed.
const network::ReconnectResponse& ReadFight(const User& attacker, Kind kind) {
  return RequireOpen(attacker, kind, Fights::Read(attacker));
}

Raids::Field FieldOf(const User& attacker) {
  return {Fights::MapKeyOf(attacker), [&attacker]() -> const data::DefensiveData& { return Fights::MapOf(attacker); }};
}

/// Once the end of a fight has been asked for, its course is what the judge was handed: a report that comes while it is
/// judged, or after its settlement, such as the quit that a battle resumed after a cut reports again, changes nothing
/// and is answered, so that the client goes on to its end and is answered with its settlement.
bool IsOver(const User& attacker, Kind kind) {
  if (AnswersWithTheSettledEnd(attacker, kind)) {
    AnswerWith(network::StatusSuccess);
    return true;
  }
  return Judges::IsJudging(attacker.Id());
}

/// A report that comes once the fight's time has run out settles it, as nobody fights it any longer: it is judged to
/// its end as a give-up is, and the report is answered as one that comes while it is judged. One in which nothing was
/// deployed is over: its first unit now would tell the defender of a raid long after its time.
bool SettlesTheOverdue(User& attacker, const network::ReconnectResponse& fight) {
  if (!Fights::IsOverdue(fight)) return false;
  Require(Raids::HasDeployed(fight), network::StatusReportFightEndReportError);
  FightReports::SettleOpenFight(attacker);
  return true;
}

/// A report that can add nothing to a course, one of no item, which the client never sends, or one that comes once its
/// fight is over or being judged, as the quit that a battle resumed after a cut reports again, is answered as done at
/// the pace of taps: nothing else bounds it.
void RequireIdleReportsPace(const User& user, int command) {
  Require(Paces::TakeTap(user.Id(), command), network::StatusRequestError);
}

/// A report adds to the fight's course alone. An item that the battle cannot hold is refused, and the others are kept:
/// the client sends every item that is not yet acknowledged again with each report.
void ReportProcess(User& user, const network::ReportFightProcessEvent& report) {
  if (report.list().empty()) RequireIdleReportsPace(user, cmd::ReportFightProcess);
  if (IsOver(user, Kind::Ranked)) return RequireIdleReportsPace(user, cmd::ReportFightProcess);
  const Fights::Course course = Fights::OpenProcess(user);
  const network::ReconnectResponse& fight = RequireOpen(user, Kind::Ranked, course.fight);
  if (SettlesTheOverdue(user, fight)) return;
  // The match found the means to pay for the attack, which it takes once it is settled; nothing that the client can
  // do before its first unit lands spends them.
  const bool hadDeployed = Raids::HasDeployed(course.process);
  const User defender = Users::Get(fight.defender().userid());
  if (!hadDeployed) {
    Require(FightReports::HasMeansToAttack(user), network::StatusLightningError);
    // A look drawn before another raid held its defender lands nothing on him: not once that raid has taken his
    // defence, nor in the minutes that he is left alone after it.
    Require(Protection::MayLand(user, defender), network::StatusUserInProtectionPool);
  }
  Raids::KeepAll(course, FieldOf(user), report.list());
  // The defender hears of the attack once, when its first unit is kept: a report of nothing that the battle holds,
  // such as a death or a refused item, tells him nothing, and his client shuts his defence map for the 180 s of a
  // battle at each push, as the server holds him out of matches until the raid is settled.
  if (!hadDeployed && Raids::HasDeployed(course.process)) {
    network::PushFightingResponse push;
    *push.mutable_player() = user.Card();
    defender.Push(cmd::PushFightingResponse, push);
    Protection::HoldBegins(user, defender);
  }
}

void ReportFriendlyProcess(User& user, const network::FriendMatchReportProcessEvent& report) {
  if (report.list().empty()) RequireIdleReportsPace(user, cmd::FriendMatchReportProcess);
  if (IsOver(user, Kind::Friendly)) return RequireIdleReportsPace(user, cmd::FriendMatchReportProcess);
  const Fights::Course course = Fights::OpenProcess(user);
  if (SettlesTheOverdue(user, RequireOpen(user, Kind::Friendly, course.fight))) return;
  Raids::KeepAll(course, FieldOf(user), report.list());
}

/// What the battle gives the record; the plunder is what each building had on offer at most.
/// The record holds the server's version of the tables, which the battle was judged by and by which the defender's
/// client tells whether it can replay it, whatever the attacker reported.
data::FightHistoryItem ResultOf(const network::ReconnectResponse& fight, const Verdict& verdict) {
  data::FightHistoryItem result;
  result.set_result(verdict.stars > 0 ? data::AttackResultTypeWin : data::AttackResultTypeFail);
  result.set_totaltime(verdict.endMs);
  result.set_stars(verdict.stars);
  result.set_destructionrate(verdict.destructionRate);
  result.set_version(TableDataMgr::GetTableDataVersion());
  for (const auto& [cell, offered] : fight.plunderablemap()) {
    const auto taken = verdict.plundered.find(cell);
    if (taken != verdict.plundered.end() && taken->second > 0) {
      (*result.mutable_plunderedmap())[cell] = std::min(taken->second, offered);
    }
  }
  return result;
}
bool IsMine(const data::DefensiveGridData& object) {
  const int kind = KindOfObject(object.baseid());
  return ObjectKind::IsGoldMineType(kind);
}

/// The cells on which the mines of the defender's map stand now, by their unique ids; a mine keeps its id wherever it
/// is moved.
std::map<uint32_t, uint32_t> CellsOfMines(const google::protobuf::Map<uint32_t, data::DefensiveGridInfo>& grid) {
  std::map<uint32_t, uint32_t> cells;
  for (const auto& [key, cell] : grid) {
    if (!IsMine(cell.griddata())) continue;
    const auto [at, added] = cells.emplace(cell.griddata().onlyid(), key);
    if (!added) at->second = std::min(at->second, key);
  }
  return cells;
}

/// Takes the plunder from the defender: a mine's share from the gold that it has dug up, the rest (the base camp's)
/// from the defender's own gold, as far as it goes. The battle was fought on the map handed out at the match, so a
/// mine pays wherever the defender has moved it since, and one that he no longer has gives nothing: what it held left
/// with it. Leaves in the record what each building gave, so that the record, the purse, the mines and the attacker's
/// gain all agree; gives their sum.
uint32_t SettleDefender(const User& attacker, const network::ReconnectResponse& fight, const Verdict& verdict,
                        data::FightHistoryItem& result) {
  const User defender = Users::Get(fight.defender().userid());
  const data::DefensiveData& fought = Fights::MapOf(attacker);
  network::PushFoughtResponse push;
  *push.mutable_player() = attacker.Card();
  *push.mutable_updatetrophy() = result.updatetrophy();

  // The opponents that every world starts with stay worth attacking.
  const bool seeded = Opponents::IsSeeded(defender);
  if (!seeded) {
    defender.Add(data::VariablePVPPoints, result.updatetrophy().defenderupdatetrophy());
    if (verdict.reinforcementFought && fought.monsterid() != 0) {
      push.set_reinforcement(fought.monsterid());
      Guilds::UseUpReinforcement(defender);
    }
  }
  auto& taken = *result.mutable_plunderedmap();
  int64_t purse = seeded ? INT64_MAX : std::max(defender.Amount(data::VariableMoney), 0);
  uint32_t fromPurse = 0;
  const auto& handedOut = fought.gridmap();
  // The mines that give gold alone change.
  const auto& grid = defender.DefenceToRead().gridmap();
  const std::map<uint32_t, uint32_t> mines = CellsOfMines(grid);
  for (auto& [cell, gold] : taken) {
    const auto fought = handedOut.find(cell);
    if (fought == handedOut.end() || !IsMine(fought->second.griddata())) {
      gold = static_cast<uint32_t>(std::min<int64_t>(gold, purse));
      purse -= gold;
      fromPurse += gold;
      continue;
    }
    const auto now = mines.find(fought->second.griddata().onlyid());
    if (now == mines.end()) {
      gold = 0;
      continue;
    }
    data::DefensiveGridData& mine = *defender.DefenceCell(now->second)->mutable_griddata();
    gold = std::min(gold, mine.losses());
    if (!seeded) mine.set_losses(mine.losses() - gold);
    (*push.mutable_minedata())[now->second] = mine.losses();
    push.set_plundermoney(push.plundermoney() + gold);
  }
  if (fromPurse > 0 && !seeded) defender.Spend(data::VariableMoney, fromPurse);
  push.set_pursemoney(fromPurse);
  push.set_plundermoney(push.plundermoney() + fromPurse);
  defender.Push(cmd::PushFoughtResponse, push);
  // A fallen defence is left alone for hours from the end of its battle, any other for minutes; the opponents that
  // every world starts with are never.
  Protection::RaidSettled(attacker, defender, verdict.stars > 0,
                          result.finishtimestamp() != 0 ? result.finishtimestamp() : ServerTime::Now());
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
  ++Statistics::Of(user, kByStars[std::min(result.stars(), 3u)]);
  Statistics::Of(user, config::TotalNumberOfGoldCoinsSnatched) += result.plunder().plunder();
  uint64_t& mostTrophies = Statistics::Of(user, config::HighestNumberOfTrophiesReached);
  mostTrophies = std::max<uint64_t>(mostTrophies, user.Amount(data::VariablePVPPoints));
}

/// An account of the result that is not the judgement's is refused, once the judgement has settled the attack. The
/// line names what the server would need to look into.
void Disbelieve(const User& attacker, const network::ReconnectResponse& fight, const Verdict& verdict, uint32_t stars,
                float destructionRate) {
  Debug::LogW(
      Format("User {0} reported {1} stars and {2} destroyed in his attack on {3}, where the judgement gives {4} "
             "and {5}",
             attacker.Id(), stars, destructionRate, fight.defender().userid(), verdict.stars, verdict.destructionRate),
      "Server");
  AnswerWith(network::StatusFightVerifyError);
}

/// What the battle destroyed counts toward the attacker's tasks and totals, as his client counts each defender that
/// falls.
void CountFalls(const User& attacker, const Verdict& verdict) {
  for (const int object : verdict.fallenObjects) {
    TaskProgress::Count(attacker, TaskType::PVP_Attack_Destroy_Item_Count, object);
  }
  if (verdict.campFallen) ++Statistics::Of(attacker, config::NumberOfTimesTheBaseCampHasBeenDestroyed);
}

/// `finished`, when the battle ended: 0 for now.
network::RequestEndFightResponse SettleRanked(User& user, const Verdict& verdict, int64_t finished) {
  const network::ReconnectResponse& fight = OpenFight(user, Kind::Ranked);
  data::FightHistoryItem result = ResultOf(fight, verdict);
  result.set_finishtimestamp(finished);
  *result.mutable_updatetrophy() = Fights::TrophiesMoved(user, result.stars() > 0);
  // The attacker gets what the defender pays, which may be less than the buildings held.
  const uint32_t loot = SettleDefender(user, fight, verdict, result);
  result.mutable_plunder()->set_plunder(loot);
  result.mutable_plunder()->set_plundered(loot);

  PayForAttack(user);
  if (std::ranges::count(fight.process(), data::PVPReinforceBattle, &data::PVPItem::event) > 0) {
    Guilds::UseUpReinforcement(user);
  }
  user.Add(data::VariableMoney, loot);
  user.Add(data::VariablePVPPoints, result.updatetrophy().attackerupdatetrophy());
  CountAttack(user, result);
  CountFalls(user, verdict);
  data::PVPStarsReward& reward = user.DefenceField<&data::DefensiveData::mutable_starreward>();
  if (reward.count() > 0) reward.set_stars(reward.stars() + result.stars());

  network::RequestEndFightResponse reply;
  if (loot > 0) (*reply.mutable_materiallist())[data::VariableMoney] = loot;
  *reply.mutable_updatetrophy() = result.updatetrophy();
  reply.set_stars(result.stars());
  Fights::Close(user, std::move(result));
  return reply;
}

std::string SettleFriendly(User& user, const Verdict& verdict, int64_t finished) {
  data::FightHistoryItem result = ResultOf(OpenFight(user, Kind::Friendly), verdict);
  result.set_finishtimestamp(finished);
  Fights::Close(user, std::move(result));
  return {};
}

using Settle = std::function<std::string(User& attacker, const Verdict& verdict)>;

/// On a judge's thread. The map is the one that the reports laid to check their deployments, if it is still kept, or
/// else laid here from its bytes. Nothing deployed, nothing fought.
Verdict JudgeAlone(network::ReconnectResponse& fight, std::shared_ptr<const Raids::Battlefield> laid,
                   const std::string& map, uint32_t endMs) {
  if (!Raids::HasDeployed(fight)) return {.endMs = endMs};
  if (!laid) {
    if (!fight.mutable_defensive()->ParseFromString(map)) throw std::runtime_error("damaged map of a fight");
    laid = std::make_shared<const Raids::Battlefield>(fight.defensive());
  }
  return Raids::Judge(fight, *laid, endMs);
}

/// Answers through `answer`, if there is one, once a judge has fought the battle up to `endMs` at the latest, and
/// `settle` has settled it.
void Judge(const User& attacker, const network::ReconnectResponse& fight, uint32_t endMs, LaterAnswer answer,
           Settle settle) {
  const uint32_t id = attacker.Id();
  network::ReconnectResponse judged = fight;
  judged.clear_defensive();
  std::shared_ptr<const Raids::Battlefield> laid = Raids::Field::Kept(Fights::MapKeyOf(attacker));
  std::string map = laid ? std::string() : Fights::MapBytesOf(attacker);
  Judges::Submit(id, std::move(answer),
                 [fight = std::move(judged), laid = std::move(laid), map = std::move(map), endMs,
                  settle = std::move(settle), id]() mutable {
                   const Verdict verdict = JudgeAlone(fight, std::move(laid), map, endMs);
                   return [settle, verdict, id] {
                     User user(id);
                     return settle(user, verdict);
                   };
                 });
}

/// A request for the end of a fight that is judged already is answered with the first once it is settled.
bool AnswersWhenJudged(const User& attacker) {
  if (!Judges::IsJudging(attacker.Id())) return false;
  Judges::AnswerAlso(attacker.Id(), AnswerLater());
  return true;
}

std::string EndFight(User& user, const network::RequestEndFightEvent& event) {
  if (AnswersWithTheSettledEnd(user, Kind::Ranked)) return SettledEndOf(user);
  const network::ReconnectResponse& fight = ReadFight(user, Kind::Ranked);
  if (AnswersWhenJudged(user)) return {};
  // A client ends no raid in which nothing was deployed: it leaves the battle, and the attack is forgotten.
  Require(Raids::HasDeployed(fight), network::StatusReportFightIllegalError);
  Judge(user, fight, Raids::EndMs(fight, event.time()), AnswerLater(), [event](User& user, const Verdict& verdict) {
    const network::ReconnectResponse& fight = OpenFight(user, Kind::Ranked);
    const bool honest = Raids::Agrees(verdict, event.stars(), event.destructionrate(), event.plunderedmap());
    if (!honest) Disbelieve(user, fight, verdict, event.stars(), event.destructionrate());
    const std::string reply = SettleRanked(user, verdict, 0).SerializeAsString();
    KeepSettledEnd(user, Kind::Ranked, honest ? network::StatusSuccess : network::StatusFightVerifyError, reply);
    return reply;
  });
  return {};
}

std::string EndFriendlyFight(User& user, const network::FriendMatchRequestEndEvent& event) {
  if (AnswersWithTheSettledEnd(user, Kind::Friendly)) return SettledEndOf(user);
  const network::ReconnectResponse& fight = ReadFight(user, Kind::Friendly);
  if (AnswersWhenJudged(user)) return {};
  Judge(user, fight, Raids::EndMs(fight, event.time()), AnswerLater(), [event](User& user, const Verdict& verdict) {
    const network::ReconnectResponse& fight = OpenFight(user, Kind::Friendly);
    const bool honest = Raids::Agrees(verdict, event.stars(), event.destructionrate(), event.plunderedmap());
    if (!honest) Disbelieve(user, fight, verdict, event.stars(), event.destructionrate());
    KeepSettledEnd(user, Kind::Friendly, honest ? network::StatusSuccess : network::StatusFightVerifyError, {});
    return SettleFriendly(user, verdict, 0);
  });
  return {};
}

/// An attack that was cut off and given up, or left for another, ends where the attacker quit; else the battle goes on
/// without him up to its limit, as it would have had he waited, and its record ends when it would have ended then,
/// though it may be settled minutes later. `answer` may be empty.
void JudgeToItsEnd(const User& user, const network::ReconnectResponse& fight, Kind kind, LaterAnswer answer) {
  Judge(user, fight, Raids::EndMs(fight, Raids::kLongestBattleMs), std::move(answer),
        [kind](User& user, const Verdict& verdict) {
          const int64_t finished = Fights::EndOfBattleLeft(Fights::Read(user), verdict.endMs);
          const std::string reply = kind == Kind::Ranked ? SettleRanked(user, verdict, finished).SerializeAsString()
                                                         : SettleFriendly(user, verdict, finished);
          KeepSettledEnd(user, kind, network::StatusSuccess, reply);
          return reply;
        });
}

std::string FinishUnfinished(User& user) {
  if (AnswersWithTheSettledEnd(user, Kind::Ranked)) return SettledEndOf(user);
  const network::ReconnectResponse& fight = ReadFight(user, Kind::Ranked);
  if (AnswersWhenJudged(user)) return {};
  // Only an attack that has begun to deploy is offered again.
  Require(Raids::HasDeployed(fight), network::StatusReportFightIllegalError);
  JudgeToItsEnd(user, fight, Kind::Ranked, AnswerLater());
  return {};
}

}  // namespace

namespace FightReports {

bool Unsettled(const User& attacker) {
  return Judges::IsJudging(attacker.Id()) || Raids::HasDeployed(Fights::Read(attacker));
}

bool HasMeansToAttack(const User& attacker) {
  return Fights::FreeMatches(attacker).remainingcount() > 0 ||
         attacker.Amount(data::VariableLightning) >= ConstValue(GameConst::kMatchActionPoints);
}

int ActionPointsOwed(const User& attacker) {
  if (!Fights::FriendMatchId(attacker).empty() || !Unsettled(attacker)) return 0;
  return Fights::FreeMatches(attacker).remainingcount() > 0 ? 0 : ConstValue(GameConst::kMatchActionPoints);
}

void SpendActionPoints(const User& user, int price) {
  Require(int64_t{user.Amount(data::VariableLightning)} - ActionPointsOwed(user) >= price,
          network::StatusLightningError);
  user.Spend(data::VariableLightning, price);
}

void SettleOpenFight(User& attacker) {
  const Kind kind = Fights::FriendMatchId(attacker).empty() ? Kind::Ranked : Kind::Friendly;
  JudgeToItsEnd(attacker, ReadFight(attacker, kind), kind, nullptr);
}

}  // namespace FightReports

namespace {

/// The most overdue attacks settled in one tick, which each hand a judge a copy of their fight.
constexpr size_t kMostSettledAtOnce = 16;

/// The attacks whose time has run out are settled on the server's clock, so that the defender's record, trophies and
/// gold never wait for an attacker who does not come back.
void SettleOverdueAttacks() {
  for (const uint32_t id : Fights::OverdueAttackers(kMostSettledAtOnce)) {
    if (Judges::IsJudging(id)) continue;
    try {
      User attacker = Users::Get(id);
      FightReports::SettleOpenFight(attacker);
    } catch (const Refusal&) {
      // Told by the refusal; the others are settled all the same.
    }
  }
}

/// An attacker who signs in once his attack's time has run out finds it settled, and his login data hold what it
/// gave: the login is answered once it is settled, rather than offer him a battle that nobody fights any more.
void SettleOverdueAtSignIn(User& user) {
  const network::ReconnectResponse& fight = Fights::Read(user);
  if (Judges::IsJudging(user.Id()) || !Raids::HasDeployed(fight) || !Fights::IsOverdue(fight)) return;
  FightReports::SettleOpenFight(user);
  Judges::Then(user.Id(), AnswerLater(), [id = user.Id()] {
    User user(id);
    return RunCommand(user, cmd::GetGameInfo, {});
  });
}

}  // namespace

SERVER_FEATURE(FightReports) {
  // A table is parsed by its first read, which only the server's thread may make: the judges read every table that a
  // battle needs, so all are parsed as the server starts, and not at the first fight's end, in everybody's way.
  TableDataMgr::LoadAllTableData();
  OnCommand(cmd::ReportFightProcess, ReportProcess);
  OnCommand(cmd::RequestEndFight, EndFight);
  OnCommand(cmd::ActiveFinish, FinishUnfinished);
  OnCommand(cmd::FriendMatchReportProcess, ReportFriendlyProcess);
  OnCommand(cmd::FriendMatchRequestEnd, EndFriendlyFight);
  OnTick(SettleOverdueAttacks);
  OnLoginData(SettleOverdueAtSignIn);
  OnControl("hold-judges", [](const Json& arguments) {
    Judges::Hold(arguments["held"].AsBool());
    return Json();
  });
}
