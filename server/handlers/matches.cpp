// Finding an opponent, friendly matches, and the records of attacks.

#include <algorithm>

#include "platform/crypto.h"
#include "server/chat/line_limits.h"
#include "server/core/paces.h"
#include "server/core/registry.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/handlers/fight_reports.h"
#include "server/pvp/fights.h"
#include "server/pvp/judges.h"
#include "server/pvp/opponents.h"
#include "server/pvp/protection.h"
#include "tables/lookups.h"

namespace {

/// Until a member may post the next invitation.
constexpr int64_t kInvitationPauseSeconds = 60;
/// How far the client's clock may be off, in seconds.
constexpr int64_t kClockSlack = 5;

void RequireMeansToAttack(const User& user) {
  Require(FightReports::HasMeansToAttack(user), network::StatusLightningError);
}

/// A new match may buy the action points that the attack lacks, at the table's price; the next opponent costs what the
/// player's rank asks.
void PayForMatch(const User& user, const network::PVPMatchEvent& event) {
  const data::Material& paid = event.spend();
  if (event.type() == network::PVPMatchTypeRefresh) {
    const auto rank = TableDataMgr::GetSingleRankTableDataByTrophy(user.Amount(data::VariablePVPPoints));
    const Article price = rank->replacementCost.value_or(Article{});
    Require(event.lighting() == 0 && paid.variable() == price.id && paid.count() == price.count,
            network::StatusNotMatchMaterial);
    return user.Spend(paid.variable(), paid.count());
  }
  const int64_t price = int64_t{event.lighting()} * ConstValue(GameConst::kActionPointPrice);
  Require(std::cmp_less_equal(event.lighting(), ConstValue(GameConst::kMatchActionPoints)) && paid.count() == price &&
              (price == 0 || paid.variable() == data::VariableDiamond),
          network::StatusDiamondNotMatch);
  user.Spend(data::VariableDiamond, price);
  user.Add(data::VariableLightning, event.lighting());
}

/// The battle is fought by the tables of the server's version, which the attacker's client must have too.
void RequireTables(const std::string& version) {
  Require(version == TableDataMgr::GetTableDataVersion(), network::StatusVersionMismatch);
}

/// A new attack begins once the last one is settled. One that has begun to deploy is judged to its end first, as a
/// give-up settles it, and one whose end is being judged is waited for: forgotten, a raid that goes badly would never
/// have happened. An honest client resumes or gives up its attack before it begins another, so this costs it nothing.
template <class Event>
network::MatchCommonResponse AfterTheLastFight(User& user, const Event& event,
                                               network::MatchCommonResponse (*begin)(User&, const Event&)) {
  if (!FightReports::Unsettled(user)) return begin(user, event);
  if (!Judges::IsJudging(user.Id())) FightReports::SettleOpenFight(user);
  Judges::Then(user.Id(), AnswerLater(), [id = user.Id(), event, begin] {
    User user(id);
    // Still open once judged: its settlement failed, and the attack stays as it is.
    Require(!FightReports::Unsettled(user), network::StatusFailed);
    return begin(user, event).SerializeAsString();
  });
  return {};
}

/// Each match that begins goes behind the clouds to its opponent's map, which takes seconds to load, and one with
/// nothing deployed is free and draws a new opponent each time: a few at once, then one a second, which no player who
/// taps the next opponent as soon as each map has come reaches. A match or revenge asked for while one is judged waits
/// for it, and takes the pace as it begins.
constexpr int kMatchesBurst = 60;
constexpr int64_t kMatchPaceMs = 1000;

void RequireMatchPace(const User& user) {
  Require(Paces::Take(user.Id(), cmd::Match, kMatchPaceMs, kMatchesBurst), network::StatusRequestError);
}

/// The attack itself is paid for when it is settled.
network::MatchCommonResponse BeginMatch(User& user, const network::PVPMatchEvent& event) {
  RequireMatchPace(user);
  PayForMatch(user, event);
  RequireMeansToAttack(user);
  const User defender = Opponents::Pick(user);
  Protection::LookDrawn(user, defender);
  return Fights::Begin(user, defender);
}

network::MatchCommonResponse Match(User& user, const network::PVPMatchEvent& event) {
  RequireTables(event.version());
  return AfterTheLastFight(user, event, BeginMatch);
}

network::MatchCommonResponse BeginRevenge(User& user, const network::RevengeEvent& event) {
  RequireMatchPace(user);
  const data::FightHistoryItem* record = Fights::FindRecord(event.id());
  Require(record && record->has_updatetrophy() && record->defender().userid() == user.Id() && !record->revenge(),
          network::StatusFightNotInRevengeList);
  const User offender = Users::Get(record->attacker().userid());
  Require(Protection::IsOpenToRevenge(offender), network::StatusUserInProtectionPool);
  RequireMeansToAttack(user);
  Protection::LookDrawn(user, offender);
  const auto match = Fights::Begin(user, offender);
  Fights::Avenge(user, event.id());
  return match;
}

network::MatchCommonResponse Revenge(User& user, const network::RevengeEvent& event) {
  return AfterTheLastFight(user, event, BeginRevenge);
}

network::MatchCommonResponse BeginChosen(User& user, const network::OrientationMatchEvent& event) {
  Require(event.defenderid() != user.Id(), network::StatusIdError);
  const User defender = Users::Get(event.defenderid());
  Protection::LookDrawn(user, defender);
  return Fights::Begin(user, defender);
}

network::MatchCommonResponse MatchChosen(User& user, const network::OrientationMatchEvent& event) {
  return AfterTheLastFight(user, event, BeginChosen);
}

void Invite(User& user, const network::FriendMatchEvent& event) {
  Require(LineLimits::NoteFits(event.content()), network::StatusRequestError);
  Require(!user.Base().guildid().empty(), network::StatusGuildNotInGuild);
  // The client offers again once its last offer has expired, by a clock that may run a little ahead of the server's.
  Require(Fights::LastInvitationExpiry(user) <= ServerTime::Now() + kClockSlack, network::StatusTimeError);
  const std::string id = Fights::NewInvitation(user);
  data::GuildFriendMatchData& match = *Fights::Invitation(id).mutable_match();
  match.set_matchid(id);
  match.set_content(event.content());
  match.set_time(ServerTime::NowMs());
  match.set_expire(ServerTime::Now() + kInvitationPauseSeconds);
  // A login finds the open invitations there.
  if (Guilds::Guild* guild = Guilds::Find(user)) (*guild->mutable_match())[user.Id()] = match;
  Fights::Announce(user, data::ChatMessageTypeStartFriendlyMatch, id);
}

/// Refuses unless the invitation is from the user's guild.
User InviterOf(const User& user, const std::string& matchId) {
  Require(Fights::Invitation(matchId).has_match(), network::StatusIdNotExist);
  const User inviter = Users::Get(Fights::Invitation(matchId).defensiveid());
  Require(!user.Base().guildid().empty() && inviter.Base().guildid() == user.Base().guildid(),
          network::StatusGuildUserNotInGuild);
  return inviter;
}

/// The last map of a friendly match that the user was shown, and the match, until he takes it up or is shown another.
constexpr char kShownTerrainMatch[] = "shown friendly terrain";
/// Each look at an offer's map goes behind the clouds to it and back, a few seconds at least, and keeps the map shown
/// in the looker's records: a few at once, then one a second, which no player looking at offers one after the other
/// comes to.
constexpr int kTerrainsBurst = 10;
constexpr int64_t kTerrainPaceMs = 1000;

/// A match taken up from the terrain is fought on the map as it was shown, whatever the inviter has changed since.
network::GetFriendFightTerrainResponse ShowTerrain(User& user, const network::GetFriendFightTerrainEvent& event) {
  Require(Paces::Take(user.Id(), cmd::GetFriendFightTerrain, kTerrainPaceMs, kTerrainsBurst),
          network::StatusRequestError);
  const User inviter = InviterOf(user, event.matchid());
  network::GetFriendFightTerrainResponse reply;
  *reply.mutable_defender() = inviter.Card();
  *reply.mutable_defensive() = inviter.DefenceToRead();
  user.Note(kShownTerrainMatch) = event.matchid();
  user.Record<network::GetFriendFightTerrainResponse>() = reply;
  return reply;
}

/// Forgets it.
std::optional<data::DefensiveData> ShownTerrain(const User& user, const std::string& matchId) {
  auto& shown = user.Record<network::GetFriendFightTerrainResponse>();
  const bool same = user.Note(kShownTerrainMatch) == Json(matchId) && shown.has_defensive();
  std::optional<data::DefensiveData> map;
  if (same) map = shown.defensive();
  shown.Clear();
  user.Note(kShownTerrainMatch) = Json();
  return map;
}

/// Each taking up tells the guild, and so does the offer's freeing when its taker goes on to another fight: a few at
/// once, then one each 10 s, where each goes to a battle and back. An offer that is taken is answered so however often
/// its attack button is pressed, as the client sends it again at each press once answered.
constexpr int kTakingsBurst = 10;
constexpr int64_t kTakingPaceMs = 10000;

network::MatchCommonResponse BeginFriendMatch(User& user, const network::FriendMatchFightEvent& event) {
  const User inviter = InviterOf(user, event.id());
  Require(inviter != user, network::StatusIdError);
  data::GuildFriendMatchBroadcastData& invitation = Fights::Invitation(event.id());
  Require(!Fights::IsTaken(event.id(), user), network::StatusFriendMatchAttacked);
  Require(Paces::Take(user.Id(), cmd::FriendMatchFight, kTakingPaceMs, kTakingsBurst), network::StatusRequestError);
  invitation.set_attackid(user.Id());
  invitation.mutable_match()->set_attackid(user.Id());
  if (Guilds::Guild* guild = Guilds::Find(inviter)) {
    const auto posted = guild->mutable_match()->find(inviter.Id());
    if (posted != guild->mutable_match()->end() && posted->second.matchid() == event.id()) {
      posted->second.set_attackid(user.Id());
    }
  }
  Fights::Announce(user, data::ChatMessageTypeReceiveFriendlyMatch, event.id());
  const std::optional<data::DefensiveData> shown = ShownTerrain(user, event.id());
  return Fights::Begin(user, inviter, event.id(), shown ? &*shown : nullptr);
}

network::MatchCommonResponse AcceptInvitation(User& user, const network::FriendMatchFightEvent& event) {
  return AfterTheLastFight(user, event, BeginFriendMatch);
}

/// The most friendly matches left by their takers that are forgotten in one tick.
constexpr size_t kMostLeftAtOnce = 16;

/// A friendly match taken up and left with nothing deployed frees its invitation once its time has run out, as a raid
/// left by its attacker is settled: a member who takes every offer and never fights holds none for good.
void FreeLeftInvitations() {
  for (const uint32_t id : Fights::LeftFriendlyTakers(kMostLeftAtOnce)) {
    if (!Judges::IsJudging(id)) Fights::Leave(User(id));
  }
}

network::GetFightHistoryResponse ReplyWithRecord(const std::string& id) {
  network::GetFightHistoryResponse reply;
  if (auto record = Fights::WholeRecord(id)) *reply.mutable_history() = std::move(*record);
  return reply;
}

/// A replay, which the client asks for one at a time and then loads for seconds.
network::GetFightHistoryResponse GetRecord(User& user, const network::GetFightHistoryEvent& event) {
  Require(Paces::TakeLoad(user.Id(), cmd::GetFightHistory), network::StatusRequestError);
  const auto reply = ReplyWithRecord(event.historyid());
  Require(reply.history().attacker().userid() == user.Id() || reply.history().defender().userid() == user.Id(),
          network::StatusIdNotExist);
  return reply;
}

/// A member whose guild chat still shows the result may watch it, though its poster has left the guild since.
network::GetFightHistoryResponse GetFriendlyRecord(User& user, const network::GetFightHistoryEvent& event) {
  Require(Paces::TakeLoad(user.Id(), cmd::GetFriendMatchHistory), network::StatusRequestError);
  if (!Fights::IsResultShownIn(event.historyid(), user.Base().guildid())) InviterOf(user, event.historyid());
  return ReplyWithRecord(event.historyid());
}

/// The list needs neither the maps nor the damage logs, which are most of a record. The client asks for it at each
/// login, so it holds the latest records that fit in a quarter of what his connection may hold, oldest first: records
/// that a server before this one kept whole would cut him off at every login. It asks again each time that the records'
/// screen opens, which a tap does, and as each raid on him ends.
network::ExhibitFightHistoryResponse ListRecords(User& user) {
  Require(Paces::TakeTap(user.Id(), cmd::ExhibitFightHistory), network::StatusRequestError);
  network::ExhibitFightHistoryResponse reply;
  const std::vector<std::string> ids = Fights::RecordIdsOf(user);
  size_t room = Registry::Get().limits.connectionBytes / 4;
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    data::FightHistoryItem item = Store::Read<data::FightHistoryItem>(*id);
    item.clear_defensivedata();
    for (data::PVPItem& step : *item.mutable_process()) step.clear_verify();
    if (item.id().empty() || item.ByteSizeLong() > room) continue;
    room -= item.ByteSizeLong();
    *reply.add_history() = std::move(item);
  }
  std::ranges::reverse(*reply.mutable_history());
  return reply;
}

/// The client asks once each sign-in for the raid that it may resume, which is handed on whole.
network::ReconnectResponse GetUnfinishedAttack(User& user) {
  Require(Paces::TakeLoad(user.Id(), cmd::Reconnect), network::StatusRequestError);
  const network::ReconnectResponse& fight = Fights::Read(user);
  return fight.process().empty() || !Fights::FriendMatchId(user).empty() ? network::ReconnectResponse()
                                                                         : Fights::Whole(user);
}

}  // namespace

SERVER_FEATURE(Matches) {
  OnLoginData([](User& user) { Fights::FreeMatches(user); });
  OnCommand(cmd::Match, Match);
  OnCommand(cmd::Revenge, Revenge);
  if (IsDeveloperServer()) OnCommand(cmd::OrientationMatch, MatchChosen);
  OnCommand(cmd::FriendMatchEvent, Invite);
  OnCommand(cmd::GetFriendFightTerrain, ShowTerrain);
  OnCommand(cmd::FriendMatchFight, AcceptInvitation);
  OnTick(FreeLeftInvitations);
  OnCommand(cmd::GetFightHistory, GetRecord);
  OnCommand(cmd::GetFriendMatchHistory, GetFriendlyRecord);
  OnCommand(cmd::ExhibitFightHistory, ListRecords);
  OnCommand(cmd::Reconnect, GetUnfinishedAttack);
  // For the tests, which hold every raid to its judgement but those on the ladder, who pay without losing.
  // The open attack as the server fights it, with its map.
  OnControl("open-fight", [](const Json& arguments) {
    return Json(Crypto::ToBase64(Fights::Whole(Users::Get(arguments["userId"].AsInt())).SerializeAsString()));
  });
  OnControl("seeded-opponent", [](const Json& arguments) {
    const auto user = Users::Find(static_cast<uint32_t>(arguments["userId"].AsInt()));
    return Json(user && Opponents::IsSeeded(*user));
  });
}
