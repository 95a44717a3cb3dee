// Friends: both sides of every friendship, the applications that wait for an answer, and visits.

#include <algorithm>
#include <optional>
#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "server/chat/private_lines.h"
#include "server/core/accounts_alike.h"
#include "server/core/paces.h"
#include "server/core/registry.h"
#include "server/core/wire_fields.h"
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
/// A visit loads the other player's two maps and then the player's own again, a few seconds at least: a few at once,
/// then one a second, which no player tapping his way through visits comes to.
constexpr int kVisitsBurst = 10;
constexpr int64_t kVisitPaceMs = 1000;
/// The search screen sends a search at each tap of its button, and a press and a release take two frames at 60 a
/// second: 30 searches a second at most, a second of them at once after they were held up on the way.
constexpr int kSearchesBurst = 30;
constexpr int64_t kSearchPaceMs = 33;
/// When a player refused or deleted an application, by the pair of him and its applicant, whose applications he does
/// not see for a day after: accounts made to fill his list would fill it again as soon as he had emptied it.
constexpr char kTurnedDown[] = "friend application turned down";
constexpr int64_t kTurnedDownSeconds = 86400;
/// Accounts that have never played, still at the level that every account starts at, may fill no more than a fifth of
/// a player's applications: those made by the hundred to fill his list again after he emptied it leave the rest of it
/// to players who have played.
constexpr int kNewcomersLevel = 1;
constexpr int kNewcomersPart = 5;

/// For a change, which forgets what is made of the record and kept beside it, such as the owner's last history reply.
Friends& FriendsOf(const User& user) {
  Friends& friends = user.Record<Friends>();
  friends.set_userid(user.Id());
  return friends;
}

/// Only looks: a request that changes nothing of the friends leaves what is kept of them as it is.
const Friends& FriendsToRead(const User& user) { return Store::Read<Friends>(user.Id()); }

bool IsFriend(const User& user, uint32_t other) {
  const auto& list = FriendsToRead(user).friendlist();
  return std::ranges::find(list, other) != list.end();
}

bool IsNewcomer(uint32_t id) {
  const auto card = Users::CardOf(id);
  return card && card->level() <= kNewcomersLevel;
}

bool HasApplied(const User& to, uint32_t from) {
  return std::ranges::any_of(FriendsToRead(to).applicationlist(),
                             [from](const auto& item) { return item.userid() == from; });
}

void DropApplication(const User& to, uint32_t from) {
  auto& list = *FriendsOf(to).mutable_applicationlist();
  list.erase(std::remove_if(list.begin(), list.end(), [from](const auto& item) { return item.userid() == from; }),
             list.end());
}

std::string PairOf(const User& to, uint32_t from) { return Format("{0}-{1}", to.Id(), from); }

void TurnDown(const User& to, uint32_t from) { Store::Number(kTurnedDown, PairOf(to, from)) = ServerTime::Now(); }

bool WasTurnedDown(const User& to, uint32_t from) {
  int64_t& when = Store::Number(kTurnedDown, PairOf(to, from));
  if (when != 0 && ServerTime::Now() >= when + kTurnedDownSeconds) when = 0;
  return when != 0;
}

void Unfriend(const User& user, uint32_t other) {
  auto& list = *FriendsOf(user).mutable_friendlist();
  list.erase(std::remove(list.begin(), list.end(), other), list.end());
}

bool IsFull(const User& user) { return FriendsToRead(user).friendlist_size() >= ConstValue(GameConst::kFriendLimit); }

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

/// At each tap of an "Add friend" button, each of which the client sends once while it waits.
void Apply(User& user, const network::FriendRequestEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::AddFriend), network::StatusRequestError);
  const User other = Other(event.destuserid());
  Require(other != user, network::StatusFriendDestUserNotExisted);
  Require(!IsFriend(user, other.Id()), network::StatusFriendDestUserExisted);
  Require(!HasApplied(other, user.Id()), network::StatusFriendAlreadyInApplication);
  Require(!IsFull(user) && !IsFull(other), network::StatusFriendDestUserFriendsLimited);
  if (FriendsToRead(other).refuseapply()) return;  // taken, and never seen
  // Refused rather than taken, so that the applicant is told that this player cannot be added now and waits for no
  // answer; what he is refused lists nothing, so an account made to fill the list fills it no sooner.
  Require(!WasTurnedDown(other, user.Id()), network::StatusFriendDestUserNotExisted);
  // No more wait for one player than he could ever agree to, so that nobody can pile them onto him.
  const int most = Registry::Get().limits.applicationsPerPlayer;
  const auto& waiting = FriendsToRead(other).applicationlist();
  Require(waiting.size() < most, network::StatusFriendDestUserFriendsLimited);
  if (user.Level() <= kNewcomersLevel) {
    const auto newcomers = std::ranges::count_if(waiting, [](const auto& item) { return IsNewcomer(item.userid()); });
    Require(newcomers < std::max(1, most / kNewcomersPart), network::StatusFriendDestUserFriendsLimited);
  }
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
  Store::ClearNumber(kTurnedDown, PairOf(user, other.Id()));
  Store::ClearNumber(kTurnedDown, PairOf(other, user.Id()));
  Tell(other, data::ChatMessageTypeAddFriend, user);
}

void RemoveApplication(User& user, const network::FriendApplicationEvent& event) {
  if (event.deleteall()) {
    for (const auto& item : FriendsToRead(user).applicationlist()) TurnDown(user, item.userid());
    return FriendsOf(user).clear_applicationlist();
  }
  Require(HasApplied(user, event.destuserid()), network::StatusFriendUserNotInList);
  DropApplication(user, event.destuserid());
  TurnDown(user, event.destuserid());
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

/// The cards come from the stored summaries, not from the saved games, which would cost a read of each. Only looks at
/// the friends, so that the history reply that the client asks for next is the one kept. The client asks at each
/// sign-in and each time that its friends' screen opens, which a tap does.
network::GetFriendDataResponse GetFriendData(User& user) {
  Require(Paces::TakeTap(user.Id(), cmd::GetFriendData), network::StatusRequestError);
  const Friends& saved = FriendsToRead(user);
  // Servers before this one took any number; the latest stay.
  if (const int kept = Registry::Get().limits.applicationsPerPlayer; saved.applicationlist_size() > kept) {
    auto& list = *FriendsOf(user).mutable_applicationlist();
    list.DeleteSubrange(0, list.size() - kept);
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

/// The ladder's opponents are found by and under the names that the reader's matches and player board give them. Each
/// card comes from the cards' index, that of an id too: a search by the id of a player who is not playing would read
/// his whole saved game.
network::SearchUserResponse Search(User& user, const network::SearchUserEvent& event) {
  Require(Paces::Take(user.Id(), cmd::SearchFriend, kSearchPaceMs, kSearchesBurst), network::StatusRequestError);
  Require(!event.nickname().empty(), network::StatusEmptyNickName);
  const std::string wanted = Strings::ToLower(event.nickname());
  network::SearchUserResponse reply;
  // The id that the settings show finds its player first; names that hold the text follow, those of the ladder that
  // only the reader's language gives first.
  const auto byId = IdIn(event.nickname());
  if (byId && Users::Find(*byId)) {
    if (auto card = Users::CardOf(*byId)) *reply.add_list() = std::move(*card);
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

/// At each tap of the settings' switch.
void SetRefusal(User& user, const network::UpdateApplyFlagEvent& event) {
  Require(Paces::TakeTap(user.Id(), cmd::UpdateApplyFlag), network::StatusRequestError);
  FriendsOf(user).set_refuseapply(event.apply());
}

/// Any player may be visited, friend or not. The reply is made of the parts of his saved game as they are stored, none
/// of them parsed nor written out again: his camp and his defence map, most of it, would be parsed anew at each visit
/// of a player who is not playing, whose saved game the store lets go of once it has been read.
std::string Visit(User& user, const network::VisitFriendEvent& event) {
  using Saved = network::GetLoginDataResponse;
  using Reply = network::VisitFriendResponse;
  Require(Paces::Take(user.Id(), cmd::VisitFriend, kVisitPaceMs, kVisitsBurst), network::StatusRequestError);
  const User other = Other(event.userid());
  std::vector<std::string_view> base, games, camp, monster, defence;
  std::string purse;
  // Only read, so that his saved game is not written out again to see whether it changed.
  const std::string& saved = other.SavedBytes();
  bool whole = WireFields::ForEachBytes(saved, [&](int number, std::string_view value) {
    if (number == Saved::kBaseFieldNumber) base.push_back(value);
    if (number == Saved::kGameFieldNumber) games.push_back(value);
    if (number == Saved::kDefensiveFieldNumber) defence.push_back(value);
  });
  for (const std::string_view game : games) {
    whole = whole && WireFields::ForEachBytes(game, [&](int number, std::string_view value) {
              if (number == data::GameData::kCampFieldNumber) camp.push_back(value);
              if (number == data::GameData::kMonsterFieldNumber) monster.push_back(value);
              if (number == data::GameData::kCurrencyMaterialFieldNumber) purse += value;
            });
  }
  data::CurrencyMaterialData currencies;
  if (!whole || !Schema::ParseInto(currencies, purse)) {
    throw std::runtime_error(Format("damaged saved game of {0}", other.Id()));
  }
  std::string reply;
  reply.reserve(saved.size());
  // Each part is there, empty if his saved game has none, as the client finds it in a reply made of the records.
  const auto append = [&reply](int number, const std::vector<std::string_view>& pieces) {
    if (pieces.empty()) WireFields::AppendBytes(reply, number, {});
    for (const std::string_view piece : pieces) WireFields::AppendBytes(reply, number, piece);
  };
  append(Reply::kBaseFieldNumber, base);
  append(Reply::kCampFieldNumber, camp);
  append(Reply::kMonsterFieldNumber, monster);
  if (currencies.exp() != 0) WireFields::AppendNumber(reply, Reply::kExpFieldNumber, currencies.exp());
  append(Reply::kDefensiveFieldNumber, defence);
  Store::CountWrittenOut(reply.size());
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
