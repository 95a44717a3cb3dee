// Finding, founding, running and leaving a guild, and its shop.
#include <unordered_map>

#include "base/strings.h"
#include "server/chat/chat_rates.h"
#include "server/core/gateway.h"
#include "server/core/paces.h"
#include "server/core/registry.h"
#include "server/core/wire_fields.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/pvp/fights.h"

namespace {

using Guilds::Guild;
using Guilds::Tell;
using server::GuildPlayerItem;

constexpr int kLowestLevel = 10;
constexpr int kEmblems = 16;
constexpr int kRejoinSeconds = 86400;
constexpr int kMostListed = 30;
/// In bytes: no guild's name is longer, so a longer text finds none.
constexpr size_t kLongestSearched = 256;
/// In bytes. The form that founds a guild sets no limit of its own.
constexpr size_t kLongestAnnouncement = 1024;
/// Nothing earns guild currency, so a player's first guild comes with some.
constexpr int kWelcomeBounty = 200;
constexpr int kVicePresidents = 2;
/// A list is asked for at each tap of the search button, or at a choice of language: a press and a release take two
/// frames at 60 a second, so 30 lists a second at most, a second of them at once after they were held up on the way.
constexpr int kListsBurst = 30;
constexpr int64_t kListPaceMs = 33;
/// How long a guild as a list shows it is kept, within which its members' cards may lag: less than the 10 s for which
/// the client itself pages through a list of guilds before it may ask again.
constexpr int64_t kListedFreshMs = 5000;
constexpr size_t kMostListedKept = 4096;

data::UserGuildPrivateData& Standing(const User& user) { return user.Record<data::UserGuildPrivateData>(); }

bool IsOfficer(const GuildPlayerItem& member) {
  return member.position() == config::PositionIdPresident || member.position() == config::PositionIdVicePresident;
}

/// A lost office is refused with a code that keeps the connection, since its push may still be on the way.
Guild& GuildLedBy(const User& user) {
  Guild& guild = Guilds::Of(user);
  Require(IsOfficer(*Guilds::FindMember(guild, user.Id())), network::StatusGuildAppointError);
  return guild;
}

/// Another member, whom this officer may appoint or remove.
GuildPlayerItem& Subordinate(Guild& guild, const User& officer, uint32_t userId) {
  GuildPlayerItem* member = Guilds::FindMember(guild, userId);
  Require(member, network::StatusNotInList);
  Require(userId != officer.Id() && member->position() != config::PositionIdPresident,
          network::StatusGuildAppointError);
  return *member;
}

void RequireFreeToJoin(const User& user) {
  Require(user.Level() >= kLowestLevel, network::StatusGuildUserLevelError);
  Require(!Guilds::Find(user), network::StatusGuildAlreadyInGuild);
}

void Welcome(const User& user) {
  if (!std::exchange(user.Number("guild welcome"), 1)) user.Add(data::VariableGuildCurrency, kWelcomeBounty);
}

/// An officer who admits an applicant tells the members at his pace.
void Admit(Guild& guild, const User& user, uint32_t alreadyKnows, const User* officer = nullptr) {
  Require(!Guilds::IsFull(guild), network::StatusGuildOverMaxMemberCount);
  Guilds::AddMember(guild, user);
  Welcome(user);
  if (officer) return Tell(*officer, guild, network::PushGuildChangeTypeJoin, alreadyKnows);
  Guilds::Announce(guild, network::PushGuildChangeTypeJoin, alreadyKnows);
}

/// The last member takes the guild along, and a president leaves it to the highest office, then the oldest member. An
/// officer who removes him tells the others at his pace.
void RemoveMember(Guild& guild, const User& user, data::LeaveGuildReason reason, const User* officer = nullptr) {
  Standing(user).set_quittime(ServerTime::Now());
  Standing(user).set_leavereason(reason);
  Standing(user).set_lastguildid(guild.id());
  user.Base().clear_guildid();
  guild.mutable_reinforcement()->erase(user.Id());
  guild.mutable_match()->erase(user.Id());
  Guilds::Left(user.Id());

  auto& members = *guild.mutable_playerlist();
  members.erase(std::ranges::find(members, user.Id(), &GuildPlayerItem::userid));
  if (members.empty()) return guild.Clear();

  const bool wasPresident = guild.basedata().leaderid() == user.Id();
  if (wasPresident) {
    const auto rank = [](const GuildPlayerItem& member) {
      return std::pair(member.position() == config::PositionIdNil, member.position());
    };
    std::ranges::min_element(members, {}, rank)->set_position(config::PositionIdPresident);
  }
  Guilds::Recount(guild);
  if (officer) {
    Tell(*officer, guild, network::PushGuildChangeTypeQuit);
  } else {
    Guilds::Announce(guild, network::PushGuildChangeTypeQuit);
  }
  if (wasPresident) Guilds::Announce(guild, network::PushGuildChangeTypePositionChange);
}

void PushTo(const User& user, network::PushGuildChangeType change, const Guild& guild) {
  network::PushGuildChangeDataResponse push;
  push.set_pushtype(change);
  *push.mutable_data() = Guilds::PublicView(guild);
  user.Push(cmd::PushGuildChangDataResponse, push);
}

/// The guild as its member sees it: an offer of a friendly match that he has taken up already shows as taken to him,
/// so that his game offers him no attack that would be refused.
data::GuildData MemberViewFor(const User& member, const Guild& guild) {
  data::GuildData view = Guilds::MemberView(guild);
  for (auto& [poster, match] : *view.mutable_match()) {
    if (match.attackid() == 0 && Fights::HasTakenUp(match.matchid(), member)) match.set_attackid(member.Id());
  }
  return view;
}

network::GuildDataResponse ReplyWith(data::GuildData view) {
  network::GuildDataResponse reply;
  *reply.mutable_data() = std::move(view);
  return reply;
}

void TakeSettings(data::GuildBaseData& base, const data::GuildBaseData& sent) {
  Require(TableDataMgr::TryGetSingleLanguageTableData(sent.language()), network::StatusGuildLanguageError);
  Require(sent.icon() >= 1 && sent.icon() <= kEmblems, network::StatusGuildIconError);
  Require(sent.announcement().size() <= kLongestAnnouncement, network::StatusGuildAnnounceError);
  base.set_language(sent.language());
  base.set_icon(sent.icon());
  base.set_announcement(sent.announcement());
  base.set_joinmatch(sent.joinmatch());
  // Field by field, as every member is shown it: what the game reads, and nothing else that came with it.
  data::GuildJoinCondition& condition = *base.mutable_condition();
  condition.set_apply(sent.condition().apply());
  condition.set_join(sent.condition().join());
  condition.set_level(sent.condition().level());
}

/// A guild as the lists show it, as its bytes, with what of its record it was made of and when.
struct Listed {
  std::string source;
  int64_t madeMs = 0;
  std::string bytes;
};
/// By guild. A list of 30 guilds of 30 members makes 900 cards, which a few taps a second would ask for again and
/// again: each guild's is made again once its record has changed, or its members' cards may have since it was made.
std::unordered_map<std::string, Listed> listed;
int64_t listedMade = 0;

/// What of the guild's own record the lists show.
std::string ListedSource(const Guild& guild) {
  std::string source;
  WireFields::AppendBytes(source, 1, guild.id());
  WireFields::AppendBytes(source, 2, guild.basedata().SerializeAsString());
  for (const GuildPlayerItem& member : guild.playerlist())
    WireFields::AppendBytes(source, 3, member.SerializeAsString());
  return source;
}

const std::string& ListedBytes(const Guild& guild) {
  const int64_t now = ServerTime::NowMs();
  if (listed.size() >= kMostListedKept) {
    std::erase_if(listed, [now](const auto& kept) { return kept.second.madeMs + kListedFreshMs <= now; });
    if (listed.size() >= kMostListedKept) listed.clear();
  }
  std::string source = ListedSource(guild);
  Listed& kept = listed[guild.id()];
  if (kept.madeMs + kListedFreshMs <= now || kept.source != source || kept.bytes.empty()) {
    kept = {.source = std::move(source), .madeMs = now, .bytes = Guilds::PublicView(guild).SerializeAsString()};
    ++listedMade;
  }
  return kept.bytes;
}

/// The guilds of those ids that the test passes, in their order. Their records are only read, so that the transaction
/// does not write each out again to see whether it has changed.
network::GuildDataListResponse ListOf(const std::vector<std::string>& ids,
                                      const std::function<bool(const data::GuildBaseData&)>& matches) {
  network::GuildDataListResponse reply;
  size_t count = 0;
  for (const std::string& id : ids) {
    const Guild& guild = Store::Read<Guild>(id);
    if (guild.id().empty() || count == kMostListed || !matches(guild.basedata())) continue;
    reply.GetReflection()->MutableUnknownFields(&reply)->AddLengthDelimited(
        network::GuildDataListResponse::kListFieldNumber, ListedBytes(guild));
    ++count;
  }
  return reply;
}

network::GuildDataListResponse Recommend(User& user, const network::RecommendGuildEvent& event) {
  Require(Paces::Take(user.Id(), cmd::RecommendGuild, kListPaceMs, kListsBurst), network::StatusRequestError);
  return ListOf(Store::KeysAt(Guilds::kByLanguage, int64_t{event.language()}, kMostListed),
                [&](const auto& base) { return base.language() == event.language(); });
}

network::GuildDataListResponse Search(User& user, const network::SearchGuildEvent& event) {
  Require(Paces::Take(user.Id(), cmd::SearchGuild, kListPaceMs, kListsBurst), network::StatusRequestError);
  const std::string wanted = Strings::ToLower(event.name());
  if (wanted.size() > kLongestSearched) return {};
  return ListOf(Store::KeysHolding(Guilds::kByNamePiece, Guilds::kByNameSuffix, Guilds::kByName, wanted, kMostListed),
                [&](const auto& base) { return Strings::Contains(Strings::ToLower(base.name()), wanted); });
}

network::GuildDataResponse Create(User& user, const network::CreateGuildEvent& event) {
  RequireFreeToJoin(user);
  const std::string& name = event.data().name();
  Require(!name.empty() && std::ssize(name) <= ConstValue(GameConst::kGuildNameLength), network::StatusGuildNameError);
  Require(Store::KeysAt(Guilds::kByName, Strings::ToLower(name), 1).empty(), network::StatusGuildNameRepeated);
  user.Spend(data::VariableDiamond, ConstValue(GameConst::kCreateGuildPrice));
  data::GuildBaseData settings;
  settings.set_name(name);
  TakeSettings(settings, event.data());
  Welcome(user);
  return ReplyWith(Guilds::MemberView(Guilds::Found(user, settings)));
}

network::JoinGuildResType TryToJoin(const User& user, Guild& guild) {
  const data::GuildJoinCondition& condition = guild.basedata().condition();
  if (condition.join() == data::GuildJoinRefuse) return network::JoinGuildResTypeRefuseJoin;
  if (condition.join() == data::GuildJoinByLevel && user.Base().level() < condition.level()) {
    return network::JoinGuildResTypeConditionError;
  }
  if (!condition.apply()) {
    Admit(guild, user, user.Id());
    return network::JoinGuildResTypeJoinSuccess;
  }
  Require(!Guilds::IsFull(guild), network::StatusGuildOverMaxMemberCount);
  // Asking again changes nothing, and tells nobody. No more wait than the guild could take in, so that nobody can
  // pile them onto its officers: the guild counts as full to the next.
  if (std::ranges::count(guild.applylist(), user.Id()) > 0) return network::JoinGuildResTypeApplySuccess;
  Require(guild.applylist_size() < Registry::Get().limits.applicationsPerGuild, network::StatusGuildOverMaxMemberCount);
  guild.add_applylist(user.Id());
  Tell(user, guild, network::PushGuildChangeTypeApplyListChange);
  return network::JoinGuildResTypeApplySuccess;
}

/// At each tap of a guild's join button.
network::JoinGuildResponse Join(User& user, const network::JoinGuildEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::JoinGuild), network::StatusRequestError);
  RequireFreeToJoin(user);
  Require(Standing(user).quittime() + kRejoinSeconds <= ServerTime::Now(), network::StatusGuildQuitCError);
  Guild* guild = Store::Find<Guild>(event.guildid());
  Require(guild, network::StatusGuildGuildNotExist);
  network::JoinGuildResponse reply;
  reply.set_typ(TryToJoin(user, *guild));
  *reply.mutable_data() = ReplyWith(Guilds::Find(user) ? Guilds::MemberView(*guild) : Guilds::PublicView(*guild));
  return reply;
}

/// At the pace of the list's taps, as each refusal: an application that waits for none is refused for itself.
network::GuildDataResponse Agree(User& user, const network::AgreeGuildApplyEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::AgreeApply), network::StatusRequestError);
  Guild& guild = GuildLedBy(user);
  Require(std::ranges::count(guild.applylist(), event.userid()), network::StatusNotInList);
  const User applicant = Users::Get(event.userid());
  Admit(guild, applicant, applicant.Id(), &user);
  PushTo(applicant, network::PushGuildChangeTypeAgreeApply, guild);
  return ReplyWith(MemberViewFor(user, guild));
}

/// Refusing all when none waits is answered as done, as the client takes any other code for a failure, and changes
/// nothing to tell: at the pace of the taps that send it, as each refusal.
void TurnDown(User& user, const network::RemoveGuildApplyEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::DeleteApply), network::StatusRequestError);
  Guild& guild = GuildLedBy(user);
  auto& applicants = *guild.mutable_applylist();
  if (event.isdeleteall()) {
    if (applicants.empty()) return;
    applicants.Clear();
  } else {
    const auto application = std::ranges::find(applicants, event.userid());
    Require(application != applicants.end(), network::StatusNotInList);
    applicants.erase(application);
  }
  Tell(user, guild, network::PushGuildChangeTypeApplyListChange, user.Id());
}

/// At the pace of the dialog's confirmations, the office that he holds already too.
void Appoint(User& user, const network::AppointGuildMemberEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::AppointGuildMember), network::StatusRequestError);
  Guild& guild = GuildLedBy(user);
  GuildPlayerItem& member = Subordinate(guild, user, event.userid());
  Require(config::PositionId_IsValid(event.position()), network::StatusGuildAppointError);
  const bool held = member.position() == event.position();
  member.set_position(event.position());
  Require(!IsOfficer(member) || guild.basedata().leaderid() == user.Id(), network::StatusGuildAppointError);
  // The office that he holds already, as a second tap of the dialog on a slow network sends it.
  if (held) return;
  if (event.position() == config::PositionIdPresident) Guilds::FindMember(guild, user.Id())->clear_position();
  Guilds::Recount(guild);
  Require(guild.basedata().viceleaderid_size() <= kVicePresidents, network::StatusGuildPositionExist);
  Tell(user, guild, network::PushGuildChangeTypePositionChange);
}

/// At the pace of the dialog's confirmations, one of a player who is no member too.
void KickOut(User& user, const network::KickOutGuildEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::KickUserOut), network::StatusRequestError);
  Guild& guild = GuildLedBy(user);
  const User member(Subordinate(guild, user, event.userid()).userid());
  RemoveMember(guild, member, data::KickByGuildMaster, &user);
  PushTo(member, network::PushGuildChangeTypeKickOut, guild);
}

void Quit(User& user) { RemoveMember(Guilds::Of(user), user, data::LeaveGuildReasonNil); }

/// The editor's settings as they stand again, as each tap of its save button sends them, are told to nobody; each is
/// taken at the pace of those taps.
void Update(User& user, const network::UpdateGuildEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::UpdateGuildData), network::StatusRequestError);
  Guild& guild = GuildLedBy(user);
  const std::string before = guild.basedata().SerializeAsString();
  TakeSettings(*guild.mutable_basedata(), event.data());
  if (guild.basedata().SerializeAsString() == before) return;
  Tell(user, guild, network::PushGuildChangeTypeBaseDataChange, user.Id());
}

/// Every player online is told, so a recruiter keeps the pace at which the client lets him ask.
void Recruit(User& user) {
  if (ChatRates::Take(user, data::ChatChannelGuildRecruit) != ChatRates::Verdict::Taken) {
    return AnswerWith(network::StatusRequestError);
  }
  data::ChatBroadcastData message;
  message.set_channel(data::ChatChannelGuildRecruit);
  message.set_type(data::ChatMessageTypeRecruit);
  *message.mutable_guilddata() = GuildLedBy(user).basedata();
  *message.mutable_playerdata() = user.Card();
  // Made once, as a frame that all its readers share, rather than written out and framed again for each of them.
  Store::AfterCommit([body = message.SerializeAsString()] {
    std::vector<uint32_t> readers;
    for (const uint32_t id : Gateway::UsersOn(Gateway::Service::Chat)) {
      if (Gateway::IsOnline(id)) readers.push_back(id);
    }
    Gateway::PushToEach(readers, cmd::ChatNotification, body);
  });
}

/// The client asks for the guild and the player's standing in it at each tap that opens the guild's screens, and for
/// the standing at each tap of a join button too.
network::GuildDataResponse GetGuild(User& user) {
  Require(Paces::TakeTap(user.Id(), cmd::GetGuildData), network::StatusRequestError);
  return ReplyWith(MemberViewFor(user, Guilds::Of(user)));
}

network::GetUserGuildPrivateDataResponse GetStanding(User& user) {
  Require(Paces::TakeTap(user.Id(), cmd::GetUserGuildPrivateData), network::StatusRequestError);
  network::GetUserGuildPrivateDataResponse reply;
  *reply.mutable_data() = Standing(user);
  reply.mutable_data()->set_id(user.Id());
  reply.mutable_data()->set_bounty(user.Amount(data::VariableGuildCurrency));
  return reply;
}

/// At the pace of the shop's taps, one of no item or no currency too.
network::CommonRewardResponse Buy(User& user, const network::GuildShopBuyItemEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::GuildShopBuyItem), network::StatusRequestError);
  Guilds::Of(user);
  const auto row = TableDataMgr::TryGetSingleGuildShopTableData(event.shopid());
  Require(row && std::cmp_equal(row->basePrice->count, event.spendcount()), network::StatusGuildShopItemIndexError);
  user.Spend(static_cast<data::Variable>(row->basePrice->id), row->basePrice->count);
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = user.Grant({*row->buyItem});
  return reply;
}

}  // namespace

SERVER_FEATURE(Guild) {
  OnStart(Guilds::SeedOnce);
  OnCommand(cmd::RecommendGuild, Recommend);
  OnCommand(cmd::SearchGuild, Search);
  OnCommand(cmd::CreateGuild, Create);
  OnCommand(cmd::JoinGuild, Join);
  OnCommand(cmd::AgreeApply, Agree);
  OnCommand(cmd::DeleteApply, TurnDown);
  OnCommand(cmd::AppointGuildMember, Appoint);
  OnCommand(cmd::KickUserOut, KickOut);
  OnCommand(cmd::QuitGuild, Quit);
  OnCommand(cmd::UpdateGuildData, Update);
  OnCommand(cmd::GuildRecruitEvent, Recruit);
  OnCommand(cmd::GetGuildData, GetGuild);
  OnCommand(cmd::GetUserGuildPrivateData, GetStanding);
  OnCommand(cmd::GuildShopBuyItem, Buy);
  OnControl("listed-guilds-made", [](const Json&) { return Json(listedMade); });
}
