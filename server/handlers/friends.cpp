// Friends: both sides of every friendship, the applications that wait for an answer, and visits.

#include <algorithm>
#include <optional>
#include <string>

#include "base/strings.h"
#include "server/chat/private_lines.h"
#include "server/core/accounts_alike.h"
#include "server/core/registry.h"
#include "server/feature.h"
#include "server/pvp/opponents.h"

namespace {

using Friends = server::FriendSaveData;

/// Players whom somebody alone on a new server can find, visit and befriend.
constexpr struct {
  const char* nickname;
  int level;
  int trophies;
} kNeighbours[] = {
    {"Rosa Thornfield", 14, 420}, {"Hazel", 11, 260}, {"Basil Brook", 18, 780}, {"Sage", 9, 120},
    {"Wren Willow", 22, 1150},
};
constexpr size_t kMostFound = 20;

Friends& FriendsOf(const User& user) {
  Friends& friends = user.Record<Friends>();
  friends.set_userid(user.Id());
  return friends;
}

bool IsFriend(const User& user, uint32_t other) {
  const auto& list = FriendsOf(user).friendlist();
  return std::ranges::find(list, other) != list.end();
}

bool HasApplied(const User& to, uint32_t from) {
  return std::ranges::any_of(FriendsOf(to).applicationlist(),
                             [from](const auto& item) { return item.userid() == from; });
}

void DropApplication(const User& to, uint32_t from) {
  auto& list = *FriendsOf(to).mutable_applicationlist();
  list.erase(std::remove_if(list.begin(), list.end(), [from](const auto& item) { return item.userid() == from; }),
             list.end());
}

void Unfriend(const User& user, uint32_t other) {
  auto& list = *FriendsOf(user).mutable_friendlist();
  list.erase(std::remove(list.begin(), list.end(), other), list.end());
}

bool IsFull(const User& user) { return FriendsOf(user).friendlist_size() >= ConstValue(GameConst::kFriendLimit); }

/// A friend change goes to the other player only, on the notices' channel.
void Tell(const User& other, data::ChatMessageType type, const User& actor) {
  data::ChatBroadcastData notice;
  notice.set_channel(data::ChatChannelNotification);
  notice.set_type(type);
  *notice.mutable_playerdata() = actor.Card();
  other.Push(cmd::ChatNotification, notice);
}

User Other(uint32_t id) {
  const auto other = Users::Find(id);
  Require(other.has_value(), network::StatusFriendDestUserNotExisted);
  return *other;
}

/// The neighbours whom a player alone on a new world finds, made once in its life as the server starts.
void SeedOnce() {
  if (std::exchange(Store::Number("neighbours seeded"), 1)) return;
  AccountsAlike accounts;
  for (const auto& seed : kNeighbours) {
    const User user = accounts.Create([&](network::GetLoginDataResponse& saved) {
      saved.mutable_base()->set_nickname(seed.nickname);
      saved.mutable_base()->set_level(seed.level);
      saved.mutable_base()->set_offlinetime(ServerTime::Now() - 3600L * seed.level);
      saved.set_trophy(seed.trophies);
    });
    user.Number("seeded neighbour") = 1;
  }
}

void Apply(User& user, const network::FriendRequestEvent& event) {
  const User other = Other(event.destuserid());
  Require(other != user, network::StatusFriendDestUserNotExisted);
  Require(!IsFriend(user, other.Id()), network::StatusFriendDestUserExisted);
  Require(!HasApplied(other, user.Id()), network::StatusFriendAlreadyInApplication);
  Require(!IsFull(user) && !IsFull(other), network::StatusFriendDestUserFriendsLimited);
  if (FriendsOf(other).refuseapply()) return;  // taken, and never seen
  // No more wait for one player than he could ever agree to, so that nobody can pile them onto him.
  Require(FriendsOf(other).applicationlist_size() < Registry::Get().limits.applicationsPerPlayer,
          network::StatusFriendDestUserFriendsLimited);
  auto& application = *FriendsOf(other).add_applicationlist();
  application.set_userid(user.Id());
  application.set_timestamp(ServerTime::Now());
  Tell(other, data::ChatMessageTypeFriendApplication, user);
}

void Agree(User& user, const network::AgreeFriendRequestEvent& event) {
  Require(HasApplied(user, event.destuserid()), network::StatusFriendUserNotInList);
  const User other = Other(event.destuserid());
  DropApplication(user, other.Id());
  DropApplication(other, user.Id());
  if (IsFriend(user, other.Id())) return;
  Require(!IsFull(user) && !IsFull(other), network::StatusFriendDestUserFriendsLimited);
  FriendsOf(user).add_friendlist(other.Id());
  FriendsOf(other).add_friendlist(user.Id());
  Tell(other, data::ChatMessageTypeAddFriend, user);
}

void RemoveApplication(User& user, const network::FriendApplicationEvent& event) {
  if (event.deleteall()) return FriendsOf(user).clear_applicationlist();
  Require(HasApplied(user, event.destuserid()), network::StatusFriendUserNotInList);
  DropApplication(user, event.destuserid());
}

void Delete(User& user, const network::FriendDeleteEvent& event) {
  Require(IsFriend(user, event.destuserid()), network::StatusFriendUserNotInList);
  Unfriend(user, event.destuserid());
  // The client drops their conversation as the friend goes, and shows none with a player who is not a friend.
  PrivateLines::End(user, event.destuserid());
  if (const auto other = Users::Find(event.destuserid())) {
    Unfriend(*other, user.Id());
    PrivateLines::End(*other, user.Id());
    Tell(*other, data::ChatMessageTypeDeleteFriend, user);
  }
}

/// The cards come from the stored summaries, not from the saved games, which would cost a read of each.
network::GetFriendDataResponse GetFriendData(User& user) {
  Friends& saved = FriendsOf(user);
  // Servers before this one took any number; the latest stay.
  const int kept = Registry::Get().limits.applicationsPerPlayer;
  if (saved.applicationlist_size() > kept) {
    saved.mutable_applicationlist()->DeleteSubrange(0, saved.applicationlist_size() - kept);
  }
  network::GetFriendDataResponse reply;
  data::FriendData& data = *reply.mutable_data();
  for (const uint32_t id : saved.friendlist()) {
    if (auto card = Users::CardOf(id)) {
      Opponents::InLanguageOf(user, *card);
      *data.add_friendlist() = std::move(*card);
    }
  }
  for (const auto& item : saved.applicationlist()) {
    auto card = Users::CardOf(item.userid());
    if (!card) continue;
    auto& application = *data.add_applicationlist();
    application.set_timestamp(item.timestamp());
    *application.mutable_player() = std::move(*card);
  }
  data.set_refuseapply(saved.refuseapply());
  return reply;
}

/// The user id that a text of digits alone names, as the settings show it.
std::optional<uint32_t> IdIn(std::string_view text) {
  if (text.empty() || text.size() > 9 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(std::stoul(std::string(text)));
}

/// The ladder's opponents are found by and under the names that the reader's matches and player board give them.
network::SearchUserResponse Search(User& user, const network::SearchUserEvent& event) {
  Require(!event.nickname().empty(), network::StatusEmptyNickName);
  const std::string wanted = Strings::ToLower(event.nickname());
  network::SearchUserResponse reply;
  // The id that the settings show finds its player first; names that hold the text follow, those of the ladder that
  // only the reader's language gives first.
  const auto byId = IdIn(event.nickname());
  if (byId) {
    if (const auto other = Users::Find(*byId)) *reply.add_list() = other->Card();
  }
  std::vector<uint32_t> named = Opponents::NamedWith(user, wanted);
  std::ranges::copy(Users::NamedWith(wanted, kMostFound + 1), std::back_inserter(named));
  for (const uint32_t id : named) {
    if (reply.list_size() == static_cast<int>(kMostFound)) break;
    if (byId && id == *byId) continue;
    if (const auto card = Users::CardOf(id)) *reply.add_list() = *card;
  }
  for (data::PlayerData& card : *reply.mutable_list()) Opponents::InLanguageOf(user, card);
  return reply;
}

void SetRefusal(User& user, const network::UpdateApplyFlagEvent& event) {
  FriendsOf(user).set_refuseapply(event.apply());
}

/// Any player may be visited, friend or not.
network::VisitFriendResponse Visit(User& user, const network::VisitFriendEvent& event) {
  const User other = Other(event.userid());
  network::VisitFriendResponse reply;
  // Only read, so that the other player's saved game is not written out again to see whether it changed.
  *reply.mutable_base() = other.BaseToRead();
  *reply.mutable_camp() = other.CampToRead();
  *reply.mutable_monster() = other.GameFieldToRead(data::GameData::kMonsterFieldNumber).monster();
  reply.set_exp(other.GameFieldToRead(data::GameData::kCurrencyMaterialFieldNumber).currencymaterial().exp());
  *reply.mutable_defensive() = other.DefenceToRead();
  return reply;
}

}  // namespace

SERVER_FEATURE(Friends) {
  OnStart(SeedOnce);
  OnCommand(cmd::AddFriend, Apply);
  OnCommand(cmd::AgreeApplication, Agree);
  OnCommand(cmd::RemoveApplication, RemoveApplication);
  OnCommand(cmd::DeleteFriend, Delete);
  OnCommand(cmd::GetFriendData, GetFriendData);
  OnCommand(cmd::VisitFriend, Visit);
  OnCommand(cmd::SearchFriend, Search);
  OnCommand(cmd::UpdateApplyFlag, SetRefusal);
}
