#include "server/pvp/fights.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "base/format.h"
#include "battle/battle_results.h"
#include "platform/crypto.h"
#include "server/chat/guild_lines.h"
#include "server/defence/defence.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/pvp/judges.h"
#include "server/pvp/opponents.h"
#include "server/pvp/raids.h"
#include "tables/object_ids.h"

namespace Fights {
namespace {

constexpr int64_t kDaySeconds = 86400;
/// The longest look at the defender's map before the battle begins by itself.
constexpr int64_t kReconnoitreSeconds = 30;
/// The reconnoitre and the longest battle.
constexpr int64_t kLongestAttackSeconds = kReconnoitreSeconds + 180;
/// What a raid that was cut off needs beyond its own time to be fought to its end: the way back, its question of ten
/// seconds, and the battle run again at four times its pace (up to 45 s), after a minute in the background, which the
/// game bears before it renews its connection. A phone may stay away longer: a raid whose attacker comes back later is
/// settled as though he had given it up.
constexpr int64_t kResumeSlackSeconds = 300;
/// The index of open attacks that have begun to deploy, by the times of their matches.
constexpr char kOpenAttacksByMatch[] = "open attacks by match";
constexpr size_t kRecordsListed = 40;

constexpr char kFriendMatch[] = "open friendly match";
/// The index of open friendly matches in which nothing has been deployed, by the times of their matches.
constexpr char kUnfoughtFriendlyByMatch[] = "unfought friendly matches by match";
/// How long after its match a friendly match in which nothing has been deployed has been left by its taker: as long as
/// a raid's first unit may come, its reports being taken until then, since the taker's phone may have been away as
/// long.
constexpr int64_t kFriendlyLeftSeconds = kLongestAttackSeconds + kResumeSlackSeconds;
/// The members who took an invitation up and left it unfought, or fought it and won no star, by its id: each takes it
/// up once, so that a mate who takes it again the moment that it is free holds it no longer than one fight's time. An
/// invitation offered again after a fight that won no star keeps the list of the one before it.
constexpr char kLeftBy[] = "friendly match left by";
/// The ids of a player's invitations that are kept, latest last.
constexpr char kInvitations[] = "friendly match invitations";
/// The guild whose kept chat lines show a friendly match's result, by the match's id, while they show it.
constexpr char kResultLine[] = "friendly match result line";
constexpr char kAvengedRecord[] = "open revenge";
constexpr char kRecordIds[] = "fight records";
/// The other player of each of the user's records, in their order.
constexpr char kRecordOthers[] = "fight record others";
/// The key of the map that a record was fought on, by the record's id, for the records that do not hold it themselves.
constexpr char kRecordMap[] = "fight record map";
/// How many records and open attacks are fought on each kept map.
constexpr char kMapHolders[] = "fight map holders";
/// The key of the map of the user's open attack, which the attack does not hold itself.
constexpr char kOpenMap[] = "open fight map";

// Between equals. Each `kTrophiesPerStep` that the defender has more raise the prize by one, and lower the risk. What
// the winner gets the loser gives, and nobody gives more than he holds.
constexpr int kEvenPrize = 30;
constexpr int kEvenRisk = 20;
constexpr int kTrophiesPerStep = 25;
constexpr int kMostSteps = 15;

std::string TextOf(const Json& note) { return note == Json() ? std::string() : note.AsString(); }

void SetStakes(network::ReconnectResponse& fight) {
  const int own = fight.attacker().trophy();
  const int other = fight.defender().trophy();
  const int steps = std::clamp((other - own) / kTrophiesPerStep, -kMostSteps, kMostSteps);
  const int prize = std::min(kEvenPrize + steps, other);
  const int risk = std::min(kEvenRisk - steps, own);
  fight.mutable_wintrophy()->set_attackerupdatetrophy(prize);
  fight.mutable_wintrophy()->set_defenderupdatetrophy(-prize);
  fight.mutable_losetrophy()->set_attackerupdatetrophy(-risk);
  fight.mutable_losetrophy()->set_defenderupdatetrophy(risk);
}

/// The share of what the mine has dug up by the match's time, in seconds, as the attacker's battle puts it in.
int PlunderOfMine(int mineId, const data::DefensiveGridData& mine, int64_t matchTime) {
  return PlunderableShare(GoldDugUp(mineId, static_cast<int>(mine.losses()), mine.starttime(), matchTime));
}

/// From the map that the attacker was given, at the match's time.
void SetPlunderable(network::ReconnectResponse& fight, const data::DefensiveData& map) {
  auto& gold = *fight.mutable_plunderablemap();
  for (const auto& [key, cell] : map.gridmap()) {
    const data::DefensiveGridData& object = cell.griddata();
    const int kind = KindOfObject(object.baseid());
    if (kind == ObjectKind::kBaseCamp) {
      // A keep of level 0 is only its site, which holds no gold.
      if (const auto keep = TableDataMgr::TryGetSingleHouseTableData(Defence::ObjectIdOf(map, object))) {
        gold[key] = keep->coinReward;
      }
    } else if (ObjectKind::IsGoldMineType(kind)) {
      gold[key] = PlunderOfMine(Defence::ObjectIdOf(map, object), object, fight.time());
    }
  }
}

// The maps that attacks are fought on. Many attacks are fought on the same map, each of whose records would otherwise
// hold a copy of it, most of the record: each map is kept once, as its bytes, under its defender and its digest, and
// the open attacks and the records name it. It goes with the last of them.

std::string MapKind() { return data::DefensiveData::descriptor()->full_name(); }

/// The bytes of the map kept under that key; empty when there is none.
std::string KeptMap(const std::string& key) {
  // The keys of one defender's maps are all as long, so that none begins another.
  for (auto& [at, bytes] : Store::BytesFrom(MapKind(), key)) {
    if (at == key) return std::move(bytes);
  }
  return {};
}

/// Keeps the map's bytes, or finds them kept, for one more record, and gives their key.
std::string HoldMap(uint32_t defenderId, const std::string& bytes) {
  const std::string key = Format("{0}-{1}", defenderId, Crypto::Sha1Hex(bytes));
  int64_t& holders = Store::Number(kMapHolders, key);
  if (holders == 0) {
    Store::Put(data::DefensiveData::default_instance(), key, bytes);
  } else if (KeptMap(key) != bytes) {
    throw std::runtime_error("two maps of defender " + std::to_string(defenderId) + " have the digest " + key);
  }
  ++holders;
  return key;
}

void ReleaseMap(const std::string& key) {
  int64_t& holders = Store::Number(kMapHolders, key);
  if (holders > 1) {
    --holders;
    return;
  }
  holders = 0;
  Store::EraseFrom<data::DefensiveData>(key);
}

/// A change of the map of an open attack changes nothing of it: it was fought as the match handed it out.
const data::DefensiveData& OpenMap(const User& attacker, const network::ReconnectResponse& fight) {
  const Json& key = attacker.Note(kOpenMap);
  // An attack that a server before this one opened holds its map.
  if (key == Json()) return fight.defensive();
  return Store::Read<data::DefensiveData>(key.AsString());
}

/// A ranked attack's record goes once neither player lists it any more, and its map with it, when no other record
/// names that.
void Drop(const std::string& recordId) {
  data::FightHistoryItem* record = FindRecord(recordId);
  if (!record) return;
  for (const uint32_t side : {record->attacker().userid(), record->defender().userid()}) {
    const auto player = Users::Find(side);
    if (player && std::ranges::count(RecordIdsOf(*player), recordId) > 0) return;
  }
  record->Clear();
  Json& map = Store::Note(kRecordMap, recordId);
  if (map != Json()) ReleaseMap(map.AsString());
  map = Json();
}

/// The other player of each of those records of the user's; those listed by a server before this one are read once.
std::vector<uint32_t> OthersOf(const User& user, const std::vector<std::string>& ids) {
  std::vector<uint32_t> others;
  if (const Json& note = user.Note(kRecordOthers); note.IsArray() && note.AsArray().size() == ids.size()) {
    for (const Json& other : note.AsArray()) others.push_back(static_cast<uint32_t>(other.AsInt64()));
    return others;
  }
  for (const std::string& id : ids) {
    const auto& record = Store::Read<data::FightHistoryItem>(id);
    others.push_back(record.attacker().userid() == user.Id() ? record.defender().userid() : record.attacker().userid());
  }
  return others;
}

/// Lists the record, fought against `other`. A full list lets go of the oldest record of the player who has most in
/// it, the new one counted: many raids of one attacker, each given up at once, push out his own records and nobody
/// else's, and a player who comes in on few keeps them while the list ages.
void List(const User& user, const std::string& recordId, uint32_t other) {
  std::vector<std::string> ids = RecordIdsOf(user);
  std::vector<uint32_t> others = OthersOf(user, ids);
  ids.push_back(recordId);
  others.push_back(other);
  std::vector<std::string> dropped;
  while (ids.size() > kRecordsListed) {
    std::map<uint32_t, size_t> held;
    for (const uint32_t side : others) ++held[side];
    const size_t most = std::ranges::max(held | std::views::values);
    const auto at = std::ranges::find_if(others, [&](uint32_t side) { return held[side] == most; }) - others.begin();
    dropped.push_back(ids[at]);
    ids.erase(ids.begin() + at);
    others.erase(others.begin() + at);
  }
  user.Note(kRecordIds) = Json::Array(ids.begin(), ids.end());
  user.Note(kRecordOthers) = Json::Array(others.begin(), others.end());
  for (const std::string& id : dropped) Drop(id);
}

bool IsTakenBy(const std::string& matchId, const User& taker);
void FreeInvitation(const std::string& matchId);

/// When the user's open attack was matched, in milliseconds: the attack's `time` gives its second alone.
constexpr char kMatchedMs[] = "open fight matched ms";

void Forget(const User& attacker) {
  // A friendly match that ends without a result has not been fought: another member may take its invitation.
  if (const std::string matchId = TextOf(attacker.Note(kFriendMatch));
      !matchId.empty() && IsTakenBy(matchId, attacker)) {
    Json& note = Store::Note(kLeftBy, matchId);
    Json::Array left = note == Json() ? Json::Array() : note.AsArray();
    left.emplace_back(int64_t{attacker.Id()});
    note = Json(std::move(left));
    FreeInvitation(matchId);
  }
  Open(attacker).Clear();
  Raids::ForgetRefused(attacker);
  if (int64_t& matched = attacker.Number(kMatchedMs); matched != 0) matched = 0;
  attacker.Note(kFriendMatch) = Json();
  attacker.Note(kAvengedRecord) = Json();
  Json& map = attacker.Note(kOpenMap);
  if (map != Json()) ReleaseMap(map.AsString());
  map = Json();
}

/// The map goes as the bytes that are kept of it.
network::MatchCommonResponse ReplyOf(const network::ReconnectResponse& fight, const std::string& map) {
  network::MatchCommonResponse reply;
  reply.GetReflection()->MutableUnknownFields(&reply)->AddLengthDelimited(
      network::MatchCommonResponse::kDefensiveFieldNumber, map);
  *reply.mutable_defender() = fight.defender();
  *reply.mutable_plunderablemap() = fight.plunderablemap();
  reply.set_time(fight.time());
  if (fight.has_duvadata()) *reply.mutable_duvadata() = fight.duvadata();
  *reply.mutable_wintrophy() = fight.wintrophy();
  *reply.mutable_losetrophy() = fight.losetrophy();
  reply.set_attackerreinforce(fight.attackerreinforceid());
  return reply;
}

std::vector<std::string> InvitationsOf(const User& poster) {
  std::vector<std::string> ids;
  if (const Json& note = poster.Note(kInvitations); note != Json()) {
    for (const Json& id : note.AsArray()) ids.push_back(id.AsString());
  }
  return ids;
}

/// Somebody has taken it up and not yet ended his fight.
bool IsBeingFought(const std::string& matchId) {
  const auto& invitation = Store::Read<data::GuildFriendMatchBroadcastData>(matchId);
  return invitation.attackid() != 0 && FriendMatchId(User(invitation.attackid())) == matchId;
}

/// Its record holds the result of its fight.
bool IsFought(const std::string& matchId) { return Store::Read<data::FightHistoryItem>(matchId).ByteSizeLong() > 0; }

/// The taker's open fight is that invitation's, which has no result yet.
bool IsTakenBy(const std::string& matchId, const User& taker) {
  return Store::Read<data::GuildFriendMatchBroadcastData>(matchId).attackid() == taker.Id() && !IsFought(matchId);
}

/// Nobody has taken it up any more, as his guild's list shows it, and its poster's guild is told that it is open
/// again while it is his latest.
/// The members who have taken the invitation up and may not again.
std::vector<uint32_t> TakersOf(const std::string& matchId) {
  std::vector<uint32_t> takers;
  if (const Json& left = Store::Note(kLeftBy, matchId); left != Json()) {
    for (const Json& id : left.AsArray()) takers.push_back(static_cast<uint32_t>(id.AsInt64()));
  }
  return takers;
}

void FreeInvitation(const std::string& matchId) {
  data::GuildFriendMatchBroadcastData& invitation = Store::Get<data::GuildFriendMatchBroadcastData>(matchId);
  invitation.set_attackid(0);
  invitation.mutable_match()->set_attackid(0);
  const User poster(invitation.defensiveid());
  if (Guilds::Guild* guild = Guilds::Find(poster)) {
    const auto posted = guild->mutable_match()->find(poster.Id());
    if (posted != guild->mutable_match()->end() && posted->second.matchid() == matchId) posted->second.set_attackid(0);
  }
  const std::vector<std::string> ids = InvitationsOf(poster);
  if (!ids.empty() && ids.back() == matchId) {
    Announce(poster, data::ChatMessageTypeStartFriendlyMatch, matchId, TakersOf(matchId));
  }
}

/// A friendly match that won no star, given up at once or left at a few percent, has not tried the defence: its result
/// is kept and told, and its offer goes back to the guild's other members as an invitation of its own, with the same
/// words and expiry, while it is its poster's latest and both are still of one guild. Each member takes an offer up
/// once, so that it comes back at most once for each of the guild's members, and those who have taken it are told
/// nothing of it again.
void OfferAgain(const std::string& matchId, const User& taker) {
  const data::GuildFriendMatchBroadcastData fought = Store::Read<data::GuildFriendMatchBroadcastData>(matchId);
  const User poster(fought.defensiveid());
  const std::vector<std::string> ids = InvitationsOf(poster);
  const std::string guildId = poster.BaseToRead().guildid();
  if (ids.empty() || ids.back() != matchId || guildId.empty() || guildId != taker.BaseToRead().guildid()) return;
  Json::Array takers =
      Store::Note(kLeftBy, matchId) == Json() ? Json::Array() : Store::Note(kLeftBy, matchId).AsArray();
  takers.emplace_back(int64_t{taker.Id()});
  // The fought one is kept, being fought still, and its result's line names it.
  const std::string id = NewInvitation(poster);
  data::GuildFriendMatchData& match = *Invitation(id).mutable_match();
  match = fought.match();
  match.set_matchid(id);
  match.set_attackid(0);
  Store::Note(kLeftBy, id) = Json(std::move(takers));
  if (Guilds::Guild* guild = Guilds::Find(poster)) (*guild->mutable_match())[poster.Id()] = match;
  Announce(poster, data::ChatMessageTypeStartFriendlyMatch, id, TakersOf(id));
}

/// The invitation, its record and the record's hold on its map.
void EraseInvitation(const std::string& matchId) {
  if (auto* invitation = Store::Find<data::GuildFriendMatchBroadcastData>(matchId)) invitation->Clear();
  if (data::FightHistoryItem* record = FindRecord(matchId)) record->Clear();
  Json& map = Store::Note(kRecordMap, matchId);
  if (map != Json()) ReleaseMap(map.AsString());
  map = Json();
  Store::Note(kResultLine, matchId) = Json();
  Store::Note(kLeftBy, matchId) = Json();
}

/// Its poster's latest, those being fought and those whose result a guild's kept lines show, which a member may replay.
bool IsStillWanted(const std::string& matchId, const std::string& latest) {
  return matchId == latest || Store::Note(kResultLine, matchId) != Json() || IsBeingFought(matchId);
}

}  // namespace

network::ReconnectResponse& Open(const User& attacker) { return attacker.Record<network::ReconnectResponse>(); }

const network::ReconnectResponse& Read(const User& attacker) {
  return Store::Read<network::ReconnectResponse>(attacker.Id());
}

Course OpenProcess(const User& attacker) {
  // Read whole first: a record that is parsed a part at a time would hold the course alone.
  const network::ReconnectResponse& fight = Read(attacker);
  auto& process = *Store::detail::GetPart<network::ReconnectResponse>(attacker.Id(),
                                                                      {network::ReconnectResponse::kProcessFieldNumber})
                       .mutable_process();
  return {fight, process};
}

std::string FriendMatchId(const User& attacker) { return TextOf(attacker.Note(kFriendMatch)); }

const data::DefensiveData& MapOf(const User& attacker) { return OpenMap(attacker, Read(attacker)); }

std::string MapKeyOf(const User& attacker) { return TextOf(attacker.Note(kOpenMap)); }

std::string MapBytesOf(const User& attacker) {
  const Json& key = attacker.Note(kOpenMap);
  return key == Json() ? Store::BytesOf(Read(attacker).defensive()) : KeptMap(key.AsString());
}

network::ReconnectResponse Whole(const User& attacker) {
  network::ReconnectResponse fight = Read(attacker);
  if (const Json& key = attacker.Note(kOpenMap); key != Json()) {
    fight.GetReflection()->MutableUnknownFields(&fight)->AddLengthDelimited(
        network::ReconnectResponse::kDefensiveFieldNumber, KeptMap(key.AsString()));
  }
  return fight;
}

network::MatchCommonResponse Begin(const User& attacker, const User& defender, const std::string& friendMatchId,
                                   const data::DefensiveData* shownMap) {
  // The last fight is settled first, once it has begun to deploy (`FightReports::SettleOpenFight`): forgotten, a raid
  // that goes badly would never have happened.
  Require(!Judges::IsJudging(attacker.Id()) && !Raids::HasDeployed(Read(attacker)), network::StatusFailed);
  Forget(attacker);
  Opponents::Restore(defender);
  Defence::FinishDueResearch(defender);

  network::ReconnectResponse& fight = Open(attacker);
  *fight.mutable_attacker() = attacker.Card();
  *fight.mutable_defender() = defender.Card();
  Opponents::InLanguageOf(attacker, *fight.mutable_defender());
  // Only looks at both saved games, which the transaction then leaves out of what it writes.
  const data::DefensiveData& shown = shownMap ? *shownMap : defender.DefenceToRead();
  *fight.mutable_attackerbattlearray() = Raids::OwnedArmies(attacker);
  fight.set_attackerreinforceid(attacker.DefenceFieldToRead(data::DefensiveData::kMonsterIdFieldNumber).monsterid());
  // A guild mate's loan stays out of a fight against that mate, on either side, and is kept for another.
  if (Guilds::ReinforcementLender(attacker) == defender.Id()) fight.set_attackerreinforceid(0);
  std::optional<data::DefensiveData> withoutLoan;
  if (Guilds::ReinforcementLender(defender) == attacker.Id() && shown.monsterid() != 0) {
    withoutLoan = shown;
    withoutLoan->clear_monsterid();
  }
  const data::DefensiveData& map = withoutLoan ? *withoutLoan : shown;
  // The defender's map as his saved game was last saved, when it is, which a match would otherwise write out again.
  const std::optional<std::string_view> saved =
      shownMap || withoutLoan ? std::nullopt
                              : Store::SavedFieldBytes(network::GetLoginDataResponse::default_instance(), defender.Id(),
                                                       network::GetLoginDataResponse::kDefensiveFieldNumber);
  const std::string mapBytes = saved ? std::string(*saved) : Store::BytesOf(map);
  attacker.Note(kOpenMap) = HoldMap(defender.Id(), mapBytes);
  const int64_t matchedMs = ServerTime::NowMs();
  fight.set_time(matchedMs / 1000);
  attacker.Number(kMatchedMs) = matchedMs;
  if (!Opponents::IsSeeded(defender))
    *fight.mutable_duvadata() = defender.GameFieldToRead(data::GameData::kDuvaDataFieldNumber).duvadata();
  SetPlunderable(fight, map);
  if (friendMatchId.empty()) {
    SetStakes(fight);
  } else {
    attacker.Note(kFriendMatch) = friendMatchId;
  }
  return ReplyOf(fight, mapBytes);
}

data::PVPUpdateTrophy TrophiesMoved(const User& attacker, bool won) {
  const network::ReconnectResponse& fight = Read(attacker);
  const data::PVPUpdateTrophy& stake = won ? fight.wintrophy() : fight.losetrophy();
  const User& loser = won ? Users::Get(fight.defender().userid()) : attacker;
  // A stake set by a server before this one may give the winner more than the loser gives.
  const int64_t gained = won ? stake.attackerupdatetrophy() : stake.defenderupdatetrophy();
  const int64_t given = -(won ? stake.defenderupdatetrophy() : stake.attackerupdatetrophy());
  const int moved =
      static_cast<int>(std::max<int64_t>(std::min({gained, given, int64_t{loser.Amount(data::VariablePVPPoints)}}), 0));
  data::PVPUpdateTrophy trophies;
  trophies.set_attackerupdatetrophy(won ? moved : -moved);
  trophies.set_defenderupdatetrophy(won ? -moved : moved);
  return trophies;
}

data::FightHistoryItem Close(const User& attacker, data::FightHistoryItem result) {
  network::ReconnectResponse& fight = Open(attacker);
  const std::string friendMatchId = FriendMatchId(attacker);
  result.set_id(friendMatchId.empty() ? "fight-" + std::to_string(Store::NextId("fight")) : friendMatchId);
  *result.mutable_attacker() = fight.attacker();
  *result.mutable_defender() = fight.defender();
  *result.mutable_plunderablemap() = fight.plunderablemap();
  *result.mutable_process() = fight.process();
  if (result.finishtimestamp() == 0) result.set_finishtimestamp(ServerTime::Now());
  // The record takes over the open attack's hold on its map.
  Json& openMap = attacker.Note(kOpenMap);
  Store::Note(kRecordMap, result.id()) =
      openMap != Json() ? std::exchange(openMap, Json())
                        : Json(HoldMap(fight.defender().userid(), Store::BytesOf(fight.defensive())));
  Store::Get<data::FightHistoryItem>(result.id()) = result;

  if (friendMatchId.empty()) {
    List(attacker, result.id(), fight.defender().userid());
    List(Users::Get(fight.defender().userid()), result.id(), attacker.Id());
    if (auto* avenged = FindRecord(TextOf(attacker.Note(kAvengedRecord)))) avenged->set_revenge(true);
  } else if (auto* invitation = Store::Find<data::GuildFriendMatchBroadcastData>(friendMatchId)) {
    invitation->set_stars(result.stars());
    invitation->set_destructionrate(result.destructionrate());
    Announce(attacker, data::ChatMessageTypeFriendlyMatchResult, friendMatchId);
    data::GuildChatItem line;
    line.set_type(data::ChatMessageTypeFriendlyMatchResult);
    line.set_userid(attacker.Id());
    line.set_time(ServerTime::NowMs());
    line.mutable_result()->set_matchid(friendMatchId);
    line.mutable_result()->set_defensiveid(fight.defender().userid());
    line.mutable_result()->set_stars(result.stars());
    line.mutable_result()->set_destructionrate(result.destructionrate());
    if (const std::string& guildId = attacker.Base().guildid(); !guildId.empty()) {
      Store::Note(kResultLine, friendMatchId) = guildId;
      GuildLines::Add(guildId, line);
    }
    if (result.stars() == 0) OfferAgain(friendMatchId, attacker);
  }
  Forget(attacker);
  return result;
}

void Avenge(const User& attacker, const std::string& recordId) { attacker.Note(kAvengedRecord) = recordId; }

data::FightHistoryItem* FindRecord(const std::string& id) { return Store::Find<data::FightHistoryItem>(id); }

std::optional<data::FightHistoryItem> WholeRecord(const std::string& id) {
  const auto& record = Store::Read<data::FightHistoryItem>(id);
  if (record.ByteSizeLong() == 0) return std::nullopt;
  std::optional<data::FightHistoryItem> whole = record;
  if (const Json& map = Store::Note(kRecordMap, id); map != Json()) {
    // Handed on as it is kept, without parsing it.
    whole->GetReflection()->MutableUnknownFields(&*whole)->AddLengthDelimited(
        data::FightHistoryItem::kDefensiveDataFieldNumber, KeptMap(map.AsString()));
  }
  return whole;
}

std::vector<std::string> RecordIdsOf(const User& user) {
  std::vector<std::string> ids;
  if (const Json& note = user.Note(kRecordIds); note != Json()) {
    for (const Json& id : note.AsArray()) ids.push_back(id.AsString());
  }
  return ids;
}

data::FreeMatchData& FreeMatches(const User& user) {
  data::FreeMatchData& matches = user.DefenceField<&data::DefensiveData::mutable_freematch>();
  const int64_t today = ServerTime::EndOfDay() - kDaySeconds;
  if (matches.starttimeofday() < today) {
    matches.set_starttimeofday(today);
    matches.set_remainingcount(ConstValue(GameConst::kFreeMatchesPerDay));
  }
  return matches;
}

void RefillFreeMatches(const User& user) {
  FreeMatches(user).set_remainingcount(ConstValue(GameConst::kFreeMatchesPerDay));
}

int64_t EndOfBattleLeft(const network::ReconnectResponse& fight, uint32_t battleMs) {
  constexpr int64_t kMsPerSecond = 1000;
  const int64_t battleSeconds = (int64_t{battleMs} + kMsPerSecond - 1) / kMsPerSecond;
  return std::min(ServerTime::Now(), fight.time() + kReconnoitreSeconds + battleSeconds);
}

int64_t MatchedMs(const network::ReconnectResponse& fight) {
  // An attack that a server before this one opened has its second alone.
  const int64_t matchedMs = Store::Number(kMatchedMs, fight.attacker().userid());
  return matchedMs != 0 ? matchedMs : fight.time() * 1000;
}

bool IsOverdue(const network::ReconnectResponse& fight) {
  return fight.has_defender() && ServerTime::Now() >= fight.time() + kLongestAttackSeconds + kResumeSlackSeconds;
}

std::vector<uint32_t> OverdueAttackers(size_t count) {
  std::vector<uint32_t> overdue;
  Store::Walk(kOpenAttacksByMatch, int64_t{0}, true, [&](const std::string& key, const Store::Value& matched) {
    if (overdue.size() >= count ||
        ServerTime::Now() < std::get<int64_t>(matched) + kLongestAttackSeconds + kResumeSlackSeconds)
      return false;
    overdue.push_back(static_cast<uint32_t>(std::stoul(key)));
    return true;
  });
  return overdue;
}

data::GuildFriendMatchBroadcastData& Invitation(const std::string& matchId) {
  return Store::Get<data::GuildFriendMatchBroadcastData>(matchId);
}

int64_t LastInvitationExpiry(const User& poster) {
  const std::vector<std::string> ids = InvitationsOf(poster);
  return ids.empty() ? 0 : Store::Read<data::GuildFriendMatchBroadcastData>(ids.back()).match().expire();
}

std::string NewInvitation(const User& poster) {
  std::vector<std::string> kept;
  for (const std::string& id : InvitationsOf(poster)) {
    if (IsStillWanted(id, "")) {
      kept.push_back(id);
    } else {
      EraseInvitation(id);
    }
  }
  const std::string id = "friendly-" + std::to_string(Store::NextId("friendly match"));
  kept.push_back(id);
  poster.Note(kInvitations) = Json::Array(kept.begin(), kept.end());
  Invitation(id).set_defensiveid(poster.Id());
  return id;
}

bool IsTaken(const std::string& matchId, const User& taker) {
  if (IsFought(matchId) || IsBeingFought(matchId)) return true;
  const Json& left = Store::Note(kLeftBy, matchId);
  return left != Json() &&
         std::ranges::any_of(left.AsArray(), [&](const Json& id) { return id.AsInt64() == taker.Id(); });
}

std::vector<uint32_t> LeftFriendlyTakers(size_t count) {
  std::vector<uint32_t> left;
  Store::Walk(kUnfoughtFriendlyByMatch, int64_t{0}, true, [&](const std::string& key, const Store::Value& matched) {
    if (left.size() >= count || ServerTime::Now() < std::get<int64_t>(matched) + kFriendlyLeftSeconds) return false;
    left.push_back(static_cast<uint32_t>(std::stoul(key)));
    return true;
  });
  return left;
}

void Leave(const User& taker) { Forget(taker); }

bool IsResultShownIn(const std::string& matchId, const std::string& guildId) {
  return !guildId.empty() && Store::Note(kResultLine, matchId) == Json(guildId);
}

void ResultLineGone(const std::string& matchId) {
  Json& shownIn = Store::Note(kResultLine, matchId);
  if (shownIn == Json()) return;
  shownIn = Json();
  const uint32_t posterId = Store::Read<data::GuildFriendMatchBroadcastData>(matchId).defensiveid();
  if (posterId == 0) return;
  const User poster(posterId);
  std::vector<std::string> ids = InvitationsOf(poster);
  if (ids.empty() || IsStillWanted(matchId, ids.back())) return;
  EraseInvitation(matchId);
  std::erase(ids, matchId);
  poster.Note(kInvitations) = Json::Array(ids.begin(), ids.end());
}

bool HasTakenUp(const std::string& matchId, const User& member) {
  return std::ranges::count(TakersOf(matchId), static_cast<uint32_t>(member.Id())) > 0;
}

void Announce(const User& sender, data::ChatMessageType type, const std::string& matchId,
              const std::vector<uint32_t>& except) {
  // To the members that the guild lists, the sender among them: not a look at everybody online.
  const std::string guildId = sender.BaseToRead().guildid();
  if (guildId.empty()) return;
  const auto& guild = Store::Read<Guilds::Guild>(guildId);
  data::ChatBroadcastData message;
  message.set_type(type);
  *message.mutable_playerdata() = sender.Card();
  *message.mutable_friendmatch() = Store::Read<data::GuildFriendMatchBroadcastData>(matchId);
  Guilds::Notify(guild, std::move(message), except);
}

}  // namespace Fights

SERVER_FEATURE(Fights) {
  using Fight = network::ReconnectResponse;
  Store::AddIndex<Fight>(Fights::kOpenAttacksByMatch, 1, [](const Fight& fight) -> std::vector<Store::Value> {
    if (!Raids::HasDeployed(fight)) return {};
    return {fight.time()};
  });
  // A friendly match is the fight that has no stakes.
  Store::AddIndex<Fight>(Fights::kUnfoughtFriendlyByMatch, 1, [](const Fight& fight) -> std::vector<Store::Value> {
    if (!fight.has_defender() || fight.has_wintrophy() || Raids::HasDeployed(fight)) return {};
    return {fight.time()};
  });
}
