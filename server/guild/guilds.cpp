#include "server/guild/guilds.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "base/strings.h"
#include "server/core/gateway.h"
#include "server/core/paces.h"
#include "server/feature.h"

namespace Guilds {

Guild* Find(const User& user) { return Store::Find<Guild>(user.Base().guildid()); }

Guild& Of(const User& user) {
  Guild* guild = Find(user);
  Require(guild, network::StatusGuildNotInGuild);
  return *guild;
}

server::GuildPlayerItem* FindMember(Guild& guild, uint32_t userId) {
  for (server::GuildPlayerItem& member : *guild.mutable_playerlist()) {
    if (member.userid() == userId) return &member;
  }
  return nullptr;
}

std::vector<User> Members(const Guild& guild) {
  std::vector<User> members;
  for (const server::GuildPlayerItem& member : guild.playerlist()) members.emplace_back(member.userid());
  return members;
}

bool IsFull(const Guild& guild) { return guild.playerlist_size() >= ConstValue(GameConst::kGuildMemberLimit); }

Guild& Found(const User& president, const data::GuildBaseData& settings) {
  const std::string id = std::to_string(Store::NextId("guild"));
  Guild& guild = Store::Get<Guild>(id);
  guild.set_id(id);
  *guild.mutable_basedata() = settings;
  guild.mutable_basedata()->set_createtime(ServerTime::Now());
  AddMember(guild, president);
  guild.mutable_playerlist(0)->set_position(config::PositionIdPresident);
  Recount(guild);
  return guild;
}

void AddMember(Guild& guild, const User& user) {
  server::GuildPlayerItem& member = *guild.add_playerlist();
  member.set_userid(user.Id());
  member.set_jointime(ServerTime::Now());
  // A joiner made with his guild, as the seeded members are, has his saved game left as it was stored.
  if (user.BaseToRead().guildid() != guild.id()) user.Base().set_guildid(guild.id());
  Recount(guild);

  for (const std::string& id : Store::KeysAt(kByApplicant, int64_t{user.Id()}, SIZE_MAX)) {
    Guild* other = &Store::Get<Guild>(id);
    auto& applicants = *other->mutable_applylist();
    const auto application = std::ranges::find(applicants, user.Id());
    if (application == applicants.end()) continue;
    applicants.erase(application);
    Announce(*other, network::PushGuildChangeTypeApplyListChange, user.Id());
  }
}

void Recount(Guild& guild) {
  data::GuildBaseData& base = *guild.mutable_basedata();
  base.set_membercount(guild.playerlist_size());
  base.clear_viceleaderid();
  for (const server::GuildPlayerItem& member : guild.playerlist()) {
    if (member.position() == config::PositionIdPresident) base.set_leaderid(member.userid());
    if (member.position() == config::PositionIdVicePresident) base.add_viceleaderid(member.userid());
  }
}

namespace {

/// From the stored summary, not the saved game, which would cost a read of each. A member's guild is this one, which
/// his summary may not know yet while he joins.
data::PlayerData CardOf(uint32_t userId, const Guild* memberOf = nullptr) {
  std::optional<data::PlayerData> summary = Users::CardOf(userId);
  data::PlayerData card = summary ? std::move(*summary) : User(userId).Card();
  if (memberOf) {
    card.set_guildid(memberOf->id());
    card.set_guildname(memberOf->basedata().name());
    card.set_guildicon(memberOf->basedata().icon());
  }
  return card;
}

}  // namespace

data::GuildData PublicView(const Guild& guild) {
  data::GuildData view;
  view.set_id(guild.id());
  *view.mutable_basedata() = guild.basedata();
  for (const server::GuildPlayerItem& member : guild.playerlist()) {
    data::GuildPlayerItem& item = *view.mutable_playerlist()->add_list();
    *item.mutable_playerdata() = CardOf(member.userid(), &guild);
    item.set_contribute(member.contribute());
    item.set_jointime(member.jointime());
    item.set_position(member.position());
  }
  return view;
}

namespace {

void AddApplicants(const Guild& guild, data::GuildData& view) {
  data::GuildApplyList& applicants = *view.mutable_applylist();
  for (const uint32_t userId : guild.applylist()) *applicants.add_list() = CardOf(userId);
}

}  // namespace

data::GuildData MemberView(const Guild& guild) {
  data::GuildData view = PublicView(guild);
  AddApplicants(guild, view);
  *view.mutable_reinforcement() = guild.reinforcement();
  *view.mutable_match() = guild.match();
  return view;
}

namespace {

/// The kinds of a teller's paces, apart from every command's.
constexpr int kToldKind = -1, kToldBytesKind = -2;
/// An officer's change takes a tap of his screens at least (a save of the editor, a refusal, an appointment's
/// confirmation), as do an application and a request for reinforcements. What each member is pushed of them comes at
/// no more than a slow network reads: 256 KiB at once, as many changes as the largest guild's officers make when they
/// go through its applications, then 4 KiB a second.
constexpr int64_t kToldBytesPerSecond = 4096;
constexpr int64_t kToldBytesAtOnce = 256 * 1024;

void RequireTellersPace(const User& teller, size_t bytes) {
  Require(Paces::TakeTap(teller.Id(), kToldKind) &&
              Paces::TakeShare(teller.Id(), kToldBytesKind, static_cast<int64_t>(bytes) * 1000 / kToldBytesPerSecond,
                               kToldBytesAtOnce * 1000 / kToldBytesPerSecond),
          network::StatusRequestError);
}

/// What the client reads of the change: of the applications, their cards alone, which an officer who goes through them
/// one at a time is pushed at each; of the members or the settings, the guild as anybody sees it.
network::PushGuildChangeDataResponse ChangeOf(const Guild& guild, network::PushGuildChangeType change) {
  network::PushGuildChangeDataResponse push;
  push.set_pushtype(change);
  data::GuildData& view = *push.mutable_data();
  if (change == network::PushGuildChangeTypeApplyListChange) {
    view.set_id(guild.id());
    AddApplicants(guild, view);
  } else {
    view = PublicView(guild);
  }
  return push;
}

/// What each member is pushed of his guild, whoever tells it: 256 KiB at once, then 4 KiB a second, which a slow
/// network reads, however many members, officers and applicants tell it. Beyond his share a push waits for him, and a
/// later one of the same part takes its place: a change of the applications, of the members, of the offices or of the
/// settings holds the whole part as it stands, and a member's request for reinforcements or offer of a friendly match
/// replaces his last in the guild's chat. So a member who is told more than his share is pushed the latest of each
/// part, in the order that they were made, as his share allows, and what an honest member must see comes late, never
/// lost. Kept in memory, for the members on chat.
namespace Held {

constexpr int kBytesKind = -3;
/// Far more than the parts and the members' notices that can wait: what else waits (results, helps, takings) comes
/// at its tellers' paces, which the share outruns, and past this the oldest of them goes.
constexpr size_t kMostWaiting = 1024;

struct Push {
  uint64_t order = 0;
  int command = 0;
  std::shared_ptr<const std::string> body;
};
/// By member, by the part that each push holds.
std::unordered_map<uint32_t, std::map<std::string, Push>> waiting;
uint64_t made = 0;

bool FitsShare(uint32_t memberId, size_t bytes) {
  const int64_t cost = static_cast<int64_t>(std::min<size_t>(bytes, kToldBytesAtOnce)) * 1000 / kToldBytesPerSecond;
  return Paces::TakeShare(memberId, kBytesKind, cost, kToldBytesAtOnce * 1000 / kToldBytesPerSecond);
}

/// Sends what waits for him while his share allows, in the order made.
void SendWaiting(uint32_t memberId) {
  const auto member = waiting.find(memberId);
  if (member == waiting.end()) return;
  std::vector<std::pair<uint64_t, std::string>> order;
  for (const auto& [part, push] : member->second) order.emplace_back(push.order, part);
  std::ranges::sort(order);
  for (const auto& [made, part] : order) {
    const Push& push = member->second.at(part);
    if (!FitsShare(memberId, push.body->size())) break;
    Gateway::Push(memberId, push.command, *push.body);
    member->second.erase(part);
  }
  if (member->second.empty()) waiting.erase(member);
}

void Send(uint32_t memberId, const std::string& part, int command, const std::shared_ptr<const std::string>& body) {
  if (!waiting.contains(memberId) && FitsShare(memberId, body->size())) {
    return Gateway::Push(memberId, command, *body);
  }
  auto& parts = waiting[memberId];
  parts[part] = {.order = made++, .command = command, .body = body};
  if (parts.size() > kMostWaiting) {
    parts.erase(std::ranges::min_element(parts, {}, [](const auto& held) { return held.second.order; }));
  }
  SendWaiting(memberId);
}

/// He knows that part as it stands already, from his own change: what of it waits for him is older.
void Drop(uint32_t memberId, const std::string& part) {
  const auto member = waiting.find(memberId);
  if (member == waiting.end()) return;
  member->second.erase(part);
  if (member->second.empty()) waiting.erase(member);
}

void SendAllWaiting() {
  std::vector<uint32_t> members;
  for (const auto& [memberId, parts] : waiting) members.push_back(memberId);
  for (const uint32_t memberId : members) SendWaiting(memberId);
}

}  // namespace Held

/// The part of the guild that a change holds, which a later change of the same part replaces.
std::string PartOf(const Guild& guild, network::PushGuildChangeType change) {
  switch (change) {
    case network::PushGuildChangeTypeJoin:
    case network::PushGuildChangeTypeQuit:
      // The client takes the members from either alike.
      return guild.id() + " members";
    default:
      return guild.id() + " change " + std::to_string(change);
  }
}

/// The members of a guild, but those who know it already, after the transaction. What of the same part waits for one
/// who knows it is older than what he knows, and goes, since it would undo in his game what he has just done, as the
/// refused applications of his "refuse all" coming back.
void SendToMembers(const Guild& guild, std::string part, int command, const Schema::Record& message,
                   const std::vector<uint32_t>& except) {
  std::vector<uint32_t> ids, knowing;
  for (const server::GuildPlayerItem& member : guild.playerlist()) {
    (std::ranges::count(except, member.userid()) == 0 ? ids : knowing).push_back(member.userid());
  }
  Store::AfterCommit([ids = std::move(ids), knowing = std::move(knowing), part = std::move(part), command,
                      body = std::make_shared<const std::string>(message.SerializeAsString())] {
    for (const uint32_t id : knowing) Held::Drop(id, part);
    for (const uint32_t id : ids) Held::Send(id, part, command, body);
  });
}

void PushChange(const Guild& guild, const network::PushGuildChangeDataResponse& push, uint32_t except) {
  SendToMembers(guild, PartOf(guild, push.pushtype()), cmd::PushGuildChangDataResponse, push, {except});
}

uint64_t noticesMade = 0;

/// A request for reinforcements or an offer of a friendly match takes the place of its member's last in the guild's
/// chat; every other notice is one of its own.
std::string PartOf(const Guild& guild, const data::ChatBroadcastData& notice) {
  const std::string sender = std::to_string(notice.playerdata().userid());
  switch (notice.type()) {
    case data::ChatMessageTypeRequestGuildHelp:
    case data::ChatMessageTypeStartFriendlyMatch:
      return guild.id() + " notice " + std::to_string(notice.type()) + " of " + sender;
    default:
      return guild.id() + " notice " + std::to_string(noticesMade++);
  }
}

void PushNotice(const Guild& guild, data::ChatBroadcastData& notice, const std::vector<uint32_t>& except = {}) {
  notice.set_channel(data::ChatChannelNotification);
  SendToMembers(guild, PartOf(guild, notice), cmd::ChatNotification, notice, except);
}

}  // namespace

void Announce(const Guild& guild, network::PushGuildChangeType change, uint32_t except) {
  PushChange(guild, ChangeOf(guild, change), except);
}

void Notify(const Guild& guild, data::ChatBroadcastData notice, const std::vector<uint32_t>& except) {
  PushNotice(guild, notice, except);
}

void Tell(const User& teller, const Guild& guild, network::PushGuildChangeType change, uint32_t except) {
  const network::PushGuildChangeDataResponse push = ChangeOf(guild, change);
  RequireTellersPace(teller, push.ByteSizeLong());
  PushChange(guild, push, except);
}

void Tell(const User& teller, const Guild& guild, data::ChatBroadcastData notice) {
  notice.set_channel(data::ChatChannelNotification);
  RequireTellersPace(teller, notice.ByteSizeLong());
  PushNotice(guild, notice);
}

void SendWaitingPushes() { Held::SendAllWaiting(); }

void ForgetWaitingPushes(uint32_t memberId) { Held::waiting.erase(memberId); }

void Left(uint32_t memberId) {
  Store::AfterCommit([memberId] { ForgetWaitingPushes(memberId); });
}

void UseUpReinforcement(const User& user) {
  user.Defence().clear_monsterid();
  ReinforcementLender(user) = 0;
  if (Guild* guild = Find(user)) guild->mutable_reinforcement()->erase(user.Id());
}

int64_t& ReinforcementLender(const User& user) { return user.Number("reinforcement lender"); }

}  // namespace Guilds

SERVER_FEATURE(Guilds) {
  using Guilds::Guild;
  OnTick(Guilds::SendWaitingPushes);
  OnChatOffline([](User& user) { Guilds::ForgetWaitingPushes(user.Id()); });
  const auto name = [](const Guild& guild) { return Strings::ToLower(guild.basedata().name()); };
  Store::AddIndex<Guild>(Guilds::kByLanguage, 1, [](const Guild& guild) -> std::vector<Store::Value> {
    return {int64_t{guild.basedata().language()}};
  });
  Store::AddIndex<Guild>(Guilds::kByNamePiece, 1, [name](const Guild& guild) { return Store::PiecesOf(name(guild)); });
  Store::AddIndex<Guild>(Guilds::kByNameSuffix, 1,
                         [name](const Guild& guild) { return Store::SuffixesOf(name(guild)); });
  Store::AddIndex<Guild>(Guilds::kByName, 1,
                         [name](const Guild& guild) -> std::vector<Store::Value> { return {name(guild)}; });
  Store::AddIndex<Guild>(Guilds::kByApplicant, 1, [](const Guild& guild) {
    return std::vector<Store::Value>(guild.applylist().begin(), guild.applylist().end());
  });
  Store::AddIndex<Guild>(Guilds::kInBattle, 1, [](const Guild& guild) -> std::vector<Store::Value> {
    if (!guild.basedata().joinmatch()) return {};
    return {int64_t{1}};
  });
}
