// Signing in on the two sockets, the login data, and the account's small requests. The gateway has checked the token.

#include <unordered_set>

#include "base/date_time.h"
#include "base/strings.h"
#include "schema/sorted_map.h"
#include "server/chat/chat_bans.h"
#include "server/chat/country_readers.h"
#include "server/chat/line_senders.h"
#include "server/chat/world_chat.h"
#include "server/core/accounts.h"
#include "server/core/gateway.h"
#include "server/core/paces.h"
#include "server/core/registry.h"

namespace {

constexpr int kMostCardsAtOnce = 200;
/// The client never asks for the cards of many at once: a few such asks, then one a second.
constexpr int kCardsBurst = 5;
constexpr int64_t kCardsPaceMs = 1000;
/// The client asks for its saved game once a launch, after it has signed in: the first of each sign-in is always given,
/// as a player on a network that drops him again and again signs in as often as it lets him, and a sign-in waits its
/// turn in the gateway's round with the login data after it. Any more on that sign-in, which the client never asks for,
/// are taken many at once and then one a second, so that one account that asks again and again as fast as it is
/// answered, each reply the whole saved game, holds nobody's requests back.
constexpr int kLoginDataBurst = 30;
constexpr int64_t kLoginDataPaceMs = 1000;
/// The accounts signed in whose client has not yet asked for the login data since: one each at most.
std::unordered_set<uint32_t> owedLoginData;
/// Likewise of the save index, which the client asks at every sign-in, a silent one too: a phone whose network changes
/// at each of the game's looks, once in 32 frames, signs in again about twice a second for as long as it lasts, and a
/// refused save index would undo the changes that the sign-in was to send.
std::unordered_set<uint32_t> owedSaveIndex;

network::TokenLoginResponse TokenLogin(User& user, const network::TokenLoginEvent& event) {
  if (!Accounts::HasLastDevice(user)) Accounts::SetLastDevice(user, event.equipmentidentity());
  network::TokenLoginResponse reply;
  reply.set_notsameequipment(!Accounts::IsLastDevice(user, event.equipmentidentity()));
  if (const uint32_t level = user.LevelsToRead().normal().curenterid()) {
    reply.mutable_cacheinfo()->set_curenterlevel(level);
  }
  owedLoginData.insert(user.Id());
  owedSaveIndex.insert(user.Id());
  return reply;
}

network::ChatLoginResponse ChatLogin(User& user, const network::ChatLoginEvent& event) {
  user.Profile().set_country(event.country());
  // Once the sign-in has replaced a chat connection of his still open, whose end takes him from his country's readers.
  Store::AfterCommit([id = user.Id(), country = event.country()] {
    CountryReaders::Join(id, country);
    LineSenders::SignedIn(id, country);
  });
  network::ChatLoginResponse reply;
  for (const server::ChatBannedSaveInfo& ban : user.Record<server::ChatBannedSaveData>().list()) {
    if (ban.isdelete() || ban.endtime() <= std::max(ServerTime::Now(), reply.endtime())) continue;
    reply.set_banned(true);
    reply.set_type(ban.type());
    reply.set_endtime(ban.endtime());
  }
  // As they are read here, his first line reads none of them.
  ChatBans::Know(user.Id(), reply.endtime());
  // The world lines that wait to be pushed go now, and so are kept and shown to him here: a chat connection of his
  // that is still open, which this one replaces, counts them seen as it goes, before this one is among the readers.
  Gateway::PayOwed();
  WorldChat::ShowTo(user);
  return reply;
}

/// Once a sign-in.
void UpdateLastDevice(User& user, const network::UpdateLastLoginEquipEvent& event) {
  Require(Paces::TakeLoad(user.Id(), cmd::UpdateLastLoginEquipRequest), network::StatusRequestError);
  Accounts::SetLastDevice(user, event.equipmentidentity());
}

/// Asked once a sign-in, as the save index is.
network::GetBindPlatTypeDataResponse GetBoundPlatforms(User& user) {
  Require(Paces::TakeLoad(user.Id(), cmd::GetBindPlatformDataRequest), network::StatusRequestError);
  network::GetBindPlatTypeDataResponse reply;
  reply.set_data(Accounts::BoundPlatforms(user));
  return reply;
}

/// There is no register to ask, so a number with a real birth date passes. Neither name nor number is kept.
network::RealNameVerifiedResponse VerifyRealName(User& user, const network::RealNameVerifiedEvent& event) {
  constexpr size_t kLongForm = 18;
  constexpr size_t kShortForm = 15;  // leaves out the century
  constexpr size_t kRegionDigits = 6;
  const std::string& number = event.idnum();
  Require(!event.name().empty() && (number.size() == kLongForm || number.size() == kShortForm),
          network::StatusRealNameVerifiedError);
  const std::string date = ((number.size() == kShortForm ? "19" : "") + number.substr(kRegionDigits)).substr(0, 8);
  const int digits = Strings::Parse<int>(date).value_or(0);
  Require(digits > 0 && DateTime::IsValidDate(digits / 10000, digits / 100 % 100, digits % 100),
          network::StatusRealNameVerifiedError);
  user.Profile().set_birthdate(date);
  network::RealNameVerifiedResponse reply;
  reply.set_birthdate(date);
  return reply;
}

network::GetSaveIndexResponse GetSaveIndex(User& user) {
  if (owedSaveIndex.erase(user.Id()) == 0) {
    Require(Paces::TakeLoad(user.Id(), cmd::GetSaveIndex), network::StatusRequestError);
  }
  network::GetSaveIndexResponse reply;
  reply.set_saveindex(user.GameFieldToRead(data::GameData::kSaveIndexFieldNumber).saveindex());
  reply.set_cumulativeonlinetime(user.OnlineSeconds());
  return reply;
}

/// The client forgets a card that it finds ended, and so does the server once it hands out the login data.
void DropEndedMonthCards(const User& user) {
  auto& cards = *user.Base().mutable_monthcard()->mutable_list();
  for (int i = cards.size() - 1; i >= 0; --i) {
    if (cards.Get(i).endtimestamp() <= ServerTime::Now()) cards.DeleteSubrange(i, 1);
  }
}

/// The saved game itself, which is large: the reply is the bytes that the store saves of it, written out once for both.
std::string GetLoginData(User& user) {
  if (owedLoginData.erase(user.Id()) == 0) {
    Require(Paces::Take(user.Id(), cmd::GetGameInfo, kLoginDataPaceMs, kLoginDataBurst), network::StatusRequestError);
  }
  DropEndedMonthCards(user);
  Accounts::CountOnlineTime(user);
  user.Lightning();
  for (const UserHook& hook : Registry::Get().loginData) hook(user);
  return user.SavedBytes();
}

network::ServerTimeResponse GetTime(User&) {
  network::ServerTimeResponse reply;
  reply.set_timestamp(ServerTime::NowMs());
  reply.set_offset(ServerTime::UtcOffset());
  return reply;
}

void UpdateSettings(User& user, const network::UpdateGameSettingEvent& event) {
  user.GameField<&data::GameData::mutable_setting>().set_switch_(event.switch_());
}

void UpdateTutorial(User& user, const network::UpdateTutorialEvent& event) {
  user.GameField<&data::GameData::mutable_tutorial>() = event.data();
}

/// The first change is free.
void UpdateNickname(User& user, const network::UpdateNicknameEvent& event) {
  Require(!Strings::Trim(event.nickname()).empty(), network::StatusEmptyNickName);
  Require(event.nickname().size() <= User::kLongestNickname, network::StatusRequestError);
  const uint32_t price = user.Base().modifynicknamecount() > 0 ? ConstValue(GameConst::kRenamePrice) : 0;
  Require(event.diamond() == price, network::StatusDiamondNotMatch);
  user.Spend(data::VariableDiamond, price);
  user.Base().set_nickname(event.nickname());
  user.Base().set_modifynicknamecount(user.Base().modifynicknamecount() + 1);
}

/// From the cards' index, as a friend list's are: a card made of a saved game reads the game, and one request could
/// ask for the games of hundreds who are not playing, none of which the store keeps.
network::MGetUserBaseDataResponse GetCards(User& user, const network::MGetUserBaseDataEvent& event) {
  Require(event.userlist_size() <= kMostCardsAtOnce, network::StatusRequestError);
  Require(Paces::Take(user.Id(), cmd::MGetUserBaseData, kCardsPaceMs, kCardsBurst), network::StatusRequestError);
  network::MGetUserBaseDataResponse reply;
  for (const auto& [id, unused] : Schema::SortedByKey(event.userlist())) {
    if (auto card = Users::CardOf(id)) *reply.add_result() = std::move(*card);
  }
  return reply;
}

network::GameDebugActionResponse DebugAction(User& user, const network::GameDebugActionEvent& event) {
  Require(event.actiontype() == network::GameDebugActionTypeGetCumulativeOnlineTime, network::StatusRequestTypeError);
  network::GameDebugActionResponse reply;
  reply.set_value(user.OnlineSeconds());
  return reply;
}

}  // namespace

SERVER_FEATURE(Login) {
  OnCommand(cmd::HeartRequest, [](User& user) { Accounts::CountOnlineTime(user); });
  OnCommand(cmd::ChatHeartEvent, [](User&) {});
  OnCommand(cmd::LogoutRequest, [](User&) {});
  OnCommand(cmd::GetTimeRequest, GetTime);
  OnCommand(cmd::MGetUserBaseData, GetCards);
  // Kept while he played (`Accounts::StartOnlineTime`), it goes with the other records now.
  OnOffline([](User& user) { Store::LetGo<network::GetLoginDataResponse>(user.Id()); });

  OnCommand(cmd::TokenLoginRequest, TokenLogin);
  OnCommand(cmd::ChatLoginEvent, ChatLogin);
  OnCommand(cmd::UpdateLastLoginEquipRequest, UpdateLastDevice);
  OnCommand(cmd::GetBindPlatformDataRequest, GetBoundPlatforms);
  OnCommand(cmd::RealNameVerified, VerifyRealName);
  OnCommand(cmd::GetSaveIndex, GetSaveIndex);
  OnCommand(cmd::GetGameInfo, GetLoginData);

  OnCommand(cmd::UpdateGameSetting, UpdateSettings);
  OnCommand(cmd::UpdateTutorial, UpdateTutorial);
  OnCommand(cmd::UpdateNickname, UpdateNickname);

  if (!IsDeveloperServer()) return;
  OnCommand(cmd::DebugActionEvent, DebugAction);
  OnCommand(cmd::UpdateMaterial, [](User& user, const network::UpdateMaterialEvent& event) {
    const data::Material& change = event.updatematerial();
    user.Add(change.variable(), std::max(change.count(), -user.Amount(change.variable())));
  });
}
