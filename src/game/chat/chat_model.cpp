/*
 * Keeps the lines, unread counts and limits of the chat channels in playerMsgDic and tells badges
 * and screens of changes through events. InitChatConfiguration has to run first, because logout
 * and the guild reset expect the channels and their first lists to exist. A public channel has one
 * list, with its unread count on the channel; in private chat each conversation has its own count
 * and the channel carries their sum. Reading or deleting lines raises the channel's own
 * Event_RedDotChange and then Event_ChatRedDotChange with the new total.
 */
#include "game/chat/chat_model.h"

#include <algorithm>

#include "base/debug.h"
#include "game/account/player_model.h"
#include "game/app/model_mgr.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/chat/text_filter.h"
#include "game/defence/defence_events.h"
#include "game/defence/ruins.h"
#include "game/guild/guild_model.h"
#include "game/map/manager/defence_queries.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/game_constants.h"
#include "ui/ui_mgr.h"

namespace ChatModel {
namespace {

constexpr int kPrivateChannelCap = 9999;

int privateId = 0;

void CoolingTimeEnd(data::ChatChannel channel) {
  // The event carries no channel, so it is raised just for the one on screen; a cooling that ends
  // elsewhere passes silently.
  if (channel == chatTypeEnum) Event_OnCoolingTimeEnd.Raise();
}

void ApplyLimits(data::ChatChannel channel, PlayerChatTypeData& data) {
  ChatConfiguration& limits = data.configurationData;
  // Sets the cap on the channel and on its first list alike, so that list has to exist already;
  // InitChatConfiguration adds it before calling ApplyLimits. Private chat has no list at that
  // point and must not go through here.
  const auto cap = [&](GameConst row) {
    data.maxMsgAmount = ConstValue(row);
    data.dataList.front()->MaxMsgAmount = data.maxMsgAmount;
  };
  switch (channel) {
    case data::ChatChannelWorld:
      limits.openLevel = ConstValue(GameConst::kWorldChatLevel);
      limits.coolingTime = ConstValue(GameConst::kWorldChatCoolingSeconds);
      cap(GameConst::kWorldChatKept);
      break;
    case data::ChatChannelCountry:
      limits.openLevel = ConstValue(GameConst::kCountryChatLevel);
      limits.coolingTime = ConstValue(GameConst::kCountryChatCoolingSeconds);
      cap(GameConst::kCountryChatKept);
      break;
    case data::ChatChannelGuild:
    case data::ChatChannelGuildRecruit:
      limits.coolingTime = ConstValue(GameConst::kGuildChatCoolingSeconds);
      cap(GameConst::kGuildChatKept);
      break;
    case data::ChatChannelPrivateChat:
      // Each conversation takes its own cap, kPrivateChatKept, when it is constructed with a
      // partner id.
      data.maxMsgAmount = kPrivateChannelCap;
      break;
    default:
      break;
  }
}

}  // namespace

void InitChatConfiguration() {
  if (!playerMsgDic.empty()) return;
  for (int value = data::ChatChannel_MIN; value <= data::ChatChannel_MAX; ++value) {
    const auto channel = static_cast<data::ChatChannel>(value);
    auto channelData = MakeRef<PlayerChatTypeData>();
    channelData->configurationData.type = channel;
    channelData->configurationData.OnCoolingTimeEnd = CoolingTimeEnd;
    if (channel != data::ChatChannelPrivateChat) channelData->dataList.push_back(MakeRef<PlayerChatDataGroup>(0));
    playerMsgDic[channel] = channelData;
    ApplyLimits(channel, *channelData);
  }
}

namespace {

void EmptyGuildChannel() {
  ChannelList(data::ChatChannelGuild)->list.clear();
  // The list is empty by now, so the count becomes min(count, 0) = 0. Called before the clear,
  // this would leave the old count standing.
  KeepCountToLines(data::ChatChannelGuild);
  Channel(data::ChatChannelGuild)->Event_RedDotChange.Raise(0);
  Event_ChatRedDotChange.Raise(GetAllRedCount());
  Event_OnGetChatMsg.Raise(nullptr);
}

void Initialize() {
  GuildModel::Event_ExitGuild.Add(EmptyGuildChannel);
  // Without a guild, recruitment lines count towards the total once the guild building stands, so
  // finishing its repair can change the badge although no line has come.
  MapMgr::Event_RepairRuinsFinish.Add([](const RuinParam& param) {
    if (param.repairMapObject && param.repairMapObject->Data()->Id() == MapMgr::GuildBuildID) {
      Event_ChatRedDotChange.Raise(GetAllRedCount());
    }
  });
  InitChatConfiguration();
}

/// Whose lines the process holds.
int ownerId = 0;

void LoadGameDataFromLocal() {
  // Another account must neither see the last one's lines nor have them written over its cache.
  const int account = PlayerModel::AccountData().userId;
  // The exchange stores the new account and gives back the old one. With 7 held and 9 logging in,
  // the caches are cleared; if 7 logs in again, they stay.
  if (std::exchange(ownerId, account) != account) {
    privateCacheChatDataList.clear();
    guildCacheChatDataList.clear();
    allPrivateRemoveData.clear();
  }
  if (!SqliteMgr_ChatData::CheckHasTable()) SqliteMgr_ChatData::CreateTable();
  SqliteMgr_ChatData::LoadTable();
  cacheSetData = SqliteMgr_ChatData::Find(0);
  // When no settings row is found, a default one is stored, so that cacheSetData is set from here
  // on; GetAllRedCount answers 0 while it is null.
  if (!cacheSetData) SqliteMgr_ChatData::ReplaceInto(cacheSetData = MakeRef<ChatData>());
}

// Drops the guild lines and their count; the other channels keep theirs across a manual
// reconnection.
void OnManualReconnection(const network::GetLoginDataResponse&) {
  ChannelList(data::ChatChannelGuild)->list.clear();
  Channel(data::ChatChannelGuild)->msgAmount = 0;
}

void Logout() {
  for (const auto channel : {data::ChatChannelGuild, data::ChatChannelGuildRecruit, data::ChatChannelNotification,
                             data::ChatChannelWorld, data::ChatChannelCountry}) {
    ChannelList(channel)->list.clear();
    Channel(channel)->msgAmount = 0;
  }
  Channel(data::ChatChannelPrivateChat)->dataList.clear();
  Channel(data::ChatChannelPrivateChat)->msgAmount = 0;
  // This reference would otherwise keep the old account's list alive and selected after its
  // channel has let it go.
  currentChoiceChatGroupData = nullptr;
  // Until the next login has loaded them again, a save would write empty lists over the cache.
  friendDataGet = false;
  privateDataGet = false;
  GuildModel::LoadCacheData = false;
  // The badges outlive the account, and would go on counting lines that are gone.
  RefreshAllUIRedDot();
  Event_ChatRedDotChange.Raise(GetAllRedCount());
}

/// The conversations of private chat, the latest first.
std::vector<Ref<PlayerChatDataGroup>>& Conversations() { return Channel(data::ChatChannelPrivateChat)->dataList; }

}  // namespace

int PrivateId() { return privateId; }

void SetPrivateId(int index) {
  privateId = index;
  const auto channel = Channel(chatTypeEnum);
  if (!channel || channel->dataList.empty()) return;
  // An index past the end picks the last list: 5 with three conversations picks the third. The
  // check above keeps size() - 1 from wrapping round on an empty channel.
  currentChoiceChatGroupData = channel->dataList.at(std::clamp<size_t>(index, 0, channel->dataList.size() - 1));
  // Other channels leave userId alone, so it still names the last open partner while they are on
  // screen.
  if (chatTypeEnum == data::ChatChannelPrivateChat) userId = currentChoiceChatGroupData->userID;
}

Ref<PlayerChatTypeData> Channel(data::ChatChannel channel) {
  // A lookup with [] would insert an empty entry, and a map that is no longer empty makes
  // InitChatConfiguration return without building anything.
  const auto found = playerMsgDic.find(channel);
  return found == playerMsgDic.end() ? nullptr : found->second;
}

Ref<PlayerChatDataGroup> ChannelList(data::ChatChannel channel) {
  const auto data = Channel(channel);
  return data && channel != data::ChatChannelPrivateChat && !data->dataList.empty() ? data->dataList.front() : nullptr;
}

// The order matters: SetPrivateId picks from the channel in chatTypeEnum and sets userId, and
// ResetRedDotsNumber then uses userId to find the conversation to mark as read.
void SwitchChatMode(data::ChatChannel channel, int index) {
  chatTypeEnum = channel;
  SetPrivateId(index);
  ResetRedDotsNumber(channel);
  // CheckShowEnum leads unread recruitment lines to the guild tab, so opening that tab clears
  // their count too.
  if (channel == data::ChatChannelGuild) ResetRedDotsNumber(data::ChatChannelGuildRecruit);
}

void ResetRedDotsNumber(data::ChatChannel channel, int) {
  const auto data = Channel(channel);
  if (!data) return;
  if (channel == data::ChatChannelPrivateChat) {
    for (const auto& conversation : data->dataList) {
      if (conversation->userID != userId) continue;
      // Takes the conversation's unread lines out of the channel's sum and zeroes them in one
      // step: a sum of 7 with 3 unread here becomes 4.
      data->msgAmount -= std::exchange(conversation->msgAmount, 0);
      data->Event_RedDotChange.Raise(data->msgAmount);
      conversation->Event_RedDotChange.Raise(0);
    }
  } else {
    data->msgAmount = 0;
    data->Event_RedDotChange.Raise(0);
  }
  Event_ChatRedDotChange.Raise(GetAllRedCount());
}

bool GuildBuildingUnlocked() {
  // Until the defence map has loaded, nothing stands on it.
  return MapMgr::fightDefMapLoad && MapMgr::GetfightDefMapobjectForId(MapMgr::GuildBuildID);
}

// Private lines count regardless of the switches. Guild and recruitment lines share one switch and
// exclude each other by guild membership. For a guild member with 2 private, 3 guild, 5
// recruitment and 4 country lines unread, and the region switch off, the total is 2 + 3 = 5.
int GetAllRedCount() {
  if (!cacheSetData) {
    Debug::Log("cacheSetData IsNull");
    return 0;
  }
  if (playerMsgDic.empty()) {
    Debug::Log("playerMsgDic IsNull");
    return 0;
  }
  const auto count = [](data::ChatChannel channel) {
    const auto data = Channel(channel);
    if (!data) Debug::Log("onePlayerMsgdata IsNull");
    return data ? data->msgAmount : 0;
  };
  const bool guildSwitch = cacheSetData->AllianceMsgSwitch();
  int total = count(data::ChatChannelPrivateChat);
  if (GuildModel::HaveGuild() && guildSwitch) total += count(data::ChatChannelGuild);
  if (!GuildModel::HaveGuild() && guildSwitch && GuildBuildingUnlocked()) {
    total += count(data::ChatChannelGuildRecruit);
  }
  if (cacheSetData->RegionMsgSwitch()) total += count(data::ChatChannelCountry);
  if (cacheSetData->WorldMsgSwitch()) total += count(data::ChatChannelWorld);
  return total;
}

// Changes no count; it raises each channel's present one again, so that dots drawn from older
// values catch up.
void RefreshAllUIRedDot() {
  for (const auto& [channel, data] : playerMsgDic) data->Event_RedDotChange.Raise(data->msgAmount);
}

void KeepCountToLines(data::ChatChannel channel) {
  const auto data = Channel(channel);
  if (!data) return;
  if (channel != data::ChatChannelPrivateChat) {
    if (!data->dataList.empty()) {
      data->msgAmount = std::min(data->msgAmount, static_cast<int>(data->dataList.front()->list.size()));
    }
    return;
  }
  // Each conversation is lowered first and the channel then to their sum. Counts of 5 and 2 over
  // lists of 3 and 2 lines become 3 and 2, and a channel count of 7 becomes 5. A channel count
  // already below the sum is not raised. No event is sent, so the caller has to announce the
  // change.
  int total = 0;
  for (const auto& conversation : data->dataList) {
    conversation->msgAmount = std::min(conversation->msgAmount, static_cast<int>(conversation->list.size()));
    total += conversation->msgAmount;
  }
  data->msgAmount = std::min(data->msgAmount, total);
}

bool GetSingleRedDotCount(data::ChatChannel channel) {
  const auto data = Channel(channel);
  return data && data->msgAmount > 0;
}

// The first channel with unread lines wins: private, then guild, then country, then recruitment,
// which is shown on the guild tab. Unread country and recruitment lines together open country.
// With none of these unread, the current channel stays. The channel switches play no part here.
data::ChatChannel CheckShowEnum() {
  for (const auto channel : {data::ChatChannelPrivateChat, data::ChatChannelGuild, data::ChatChannelCountry}) {
    if (GetSingleRedDotCount(channel)) return channel;
  }
  if (GetSingleRedDotCount(data::ChatChannelGuildRecruit)) return data::ChatChannelGuild;
  return chatTypeEnum;
}

// A known partner's conversation is returned as it stands, without taking over the name, avatar or
// level in player and without moving it. A new one goes to the front, which shifts the index of
// each other conversation by one.
Ref<PlayerChatDataGroup> FindAndCreatePrivateChatPlayer(const data::PlayerData& player) {
  auto& conversations = Conversations();
  for (const auto& conversation : conversations) {
    if (conversation->userID == static_cast<int>(player.userid())) return conversation;
  }
  auto conversation = MakeRef<PlayerChatDataGroup>(static_cast<int>(player.userid()));
  conversation->avatarURL = player.avatarurl();
  conversation->name = player.nickname();
  conversation->Level = static_cast<int>(player.level());
  conversations.insert(conversations.begin(), conversation);
  return conversation;
}

void StartPrivateChat(const data::PlayerData& player) {
  currentChoiceChatGroupData = FindAndCreatePrivateChatPlayer(player);
  SetPlayerPrivateChatMsgData(currentChoiceChatGroupData);
}

void SetPlayerPrivateChatMsgData(const Ref<PlayerChatDataGroup>& conversation) {
  auto& conversations = Conversations();
  const auto found = std::ranges::find(conversations, conversation);
  if (!conversation || found == conversations.end()) return;
  // Moves the conversation to the front and keeps the order of the rest: A, B, C with C found
  // becomes C, A, B.
  std::rotate(conversations.begin(), found, found + 1);
  const auto channel = Channel(data::ChatChannelPrivateChat);
  channel->msgAmount -= std::exchange(conversation->msgAmount, 0);
  channel->Event_RedDotChange.Raise(channel->msgAmount);
  for (const ChatLine& line : conversation->list) {
    if (const auto own = line.As<PlayerChatData>()) own->hasRead = true;
  }
  // Has to follow the rotation, as index 0 is this conversation only now. StartPrivateChat passes
  // currentChoiceChatGroupData itself by reference, and this call may assign that global, so
  // conversation should not be used after it.
  SetPrivateId(0);
  Event_ChatRedDotChange.Raise(GetAllRedCount());
}

void DeletePrivateMsg(int partnerId) {
  auto& conversations = Conversations();
  const auto found =
      std::ranges::find_if(conversations, [&](const auto& conversation) { return conversation->userID == partnerId; });
  if (found == conversations.end()) return;
  const auto channel = Channel(data::ChatChannelPrivateChat);
  // The unread lines leave the sum before the erase, which makes found invalid.
  channel->msgAmount -= (*found)->msgAmount;
  conversations.erase(found);
  channel->Event_RedDotChange.Raise(channel->msgAmount);
  // The HUDs' badges would go on counting the lines of a conversation that is gone.
  Event_ChatRedDotChange.Raise(GetAllRedCount());
  if (UIMgr::IsOpen<ChatUICtrl>() && chatTypeEnum == data::ChatChannelPrivateChat) Event_RefreshPrivateChat.Raise();
}

void BKickOutGuildHandler() { EmptyGuildChannel(); }

}  // namespace ChatModel

// Hooks the chat into the life of the game: set-up, loading the local cache, manual reconnection
// and logout. The server's login data serves here just as the moment to start the text filter; its
// content is not read.
void RegisterChatModel() {
  ModelMgr::RegisterModel({.Initialize = ChatModel::Initialize,
                           .LoadGameDataFromLocal = ChatModel::LoadGameDataFromLocal,
                           .LoadGameDataFromServer = [](const network::GetLoginDataResponse&) { TextFilter::Init(); }});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = ChatModel::OnManualReconnection});
  ModelMgr::RegisterLogout({.Logout = ChatModel::Logout});
}
