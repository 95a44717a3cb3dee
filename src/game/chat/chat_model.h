// The chat: the lines of every channel, the channel and conversation on screen, the unread counts behind the red
// dots, the send limits, and the events that the screens follow. All of it lives on the main thread.
#pragma once

#include <map>

#include "base/event.h"
#include "game/chat/chat_lines.h"
#include "network.pb.h"
#include "storage/cache_rows.h"
#include "tables/records/social_records.h"

namespace ChatModel {

/// Holds the place of a space in a line's text, so that a line never breaks there.
inline constexpr std::string_view No_Breaking_Space = "\x0e";
/// A line is sent with at most this many characters (UTF-16 units), and the input row takes no more.
inline constexpr int kSentLength = 100;
inline constexpr int ItemWidth = 500;
inline constexpr int ItemHight = 125;
inline constexpr int ImageMaxWidth = 335;

// State

/// One entry for every channel.
inline std::map<data::ChatChannel, Ref<PlayerChatTypeData>> playerMsgDic;
/// The channel that the chat screen shows.
inline data::ChatChannel chatTypeEnum = data::ChatChannelCountry;
/// The list on screen: the channel's, or the open conversation.
inline Ref<PlayerChatDataGroup> currentChoiceChatGroupData;
/// The settings row, with the three channel switches.
inline Ref<ChatData> cacheSetData;
/// The partner of the open conversation.
inline int userId = 0;
/// The lines of expired conversations, by partner; they come back when the partner writes again.
inline std::map<int, std::vector<ChatLine>> allPrivateRemoveData;
inline std::vector<PrivateChatLocalData> privateCacheChatDataList;
inline std::vector<PrivateChatLocalSingleData> guildCacheChatDataList;
/// The private cache has been loaded since the last logout.
inline bool friendDataGet = false;
/// The private history has arrived since the last logout.
inline bool privateDataGet = false;

/// Builds the channels with their limits, once.
void InitChatConfiguration();
int PrivateId();
/// Makes that list of the current channel the one on screen.
void SetPrivateId(int index);

/// Empty for a channel that has none.
Ref<PlayerChatTypeData> Channel(data::ChatChannel channel);
/// The first list of a channel; empty for private chat.
Ref<PlayerChatDataGroup> ChannelList(data::ChatChannel channel);

// Events

/// The total of `GetAllRedCount`.
inline Event<int> Event_ChatRedDotChange;
/// A line was stored, or the lists changed without one (null).
inline Event<ChatLine> Event_OnGetChatMsg;
inline Event<> Event_RefreshPrivateChat;
/// The cooling of the current channel has ended.
inline Event<> Event_OnCoolingTimeEnd;
inline Event<bool, const data::PlayerData&> Event_ResportResult;
/// With the user id whose reinforcement request a guild mate answered.
inline Event<int> Event_PlayerNotificationReinforcementCallBack;

// Channels and red dots

void SwitchChatMode(data::ChatChannel channel, int index);
void ResetRedDotsNumber(data::ChatChannel channel, int partnerId = 0);
int GetAllRedCount();
void RefreshAllUIRedDot();
bool GetSingleRedDotCount(data::ChatChannel channel);
/// Lowers a channel's unread count, and a conversation's, to the lines that it holds: lines that were trimmed, replaced
/// or taken away are not there to be read.
void KeepCountToLines(data::ChatChannel channel);
/// The tab that the chat screen opens on.
data::ChatChannel CheckShowEnum();
/// Whether the guild building stands unlocked on the player's defence map.
bool GuildBuildingUnlocked();

// Private conversations

Ref<PlayerChatDataGroup> FindAndCreatePrivateChatPlayer(const data::PlayerData& player);
void StartPrivateChat(const data::PlayerData& player);
/// Brings the conversation to the front and marks it read.
void SetPlayerPrivateChatMsgData(const Ref<PlayerChatDataGroup>& conversation);
void DeletePrivateMsg(int partnerId);

// Sending, pushes and history

/// A line of the player into the current channel and conversation. The user id is not used.
void SendChatMsg(data::ChatMessageType type, const std::string& text, int userId = 0);
void Server_SendChatMsg(data::ChatChannel channel, data::ChatMessageType type, const std::string& text, int imageId,
                        int destUserId);
/// A pushed line of the channels from world to private chat.
void NotificationHandler(const data::ChatBroadcastData& message);
/// Takes back the public lines of the black-listed players; the chat connection can bring lines before the black
/// list is loaded.
void DropLinesOfBlockedPlayers();
/// Loads the cached conversations and asks for the private history. When the friend list arrives after a login.
void GetAllPrivateChatData();
/// Merges the private history into the conversations, recounts them and lets old ones expire.
void GetPrivateChatDataHandler(const network::GetPrivateChatDataResponse& reply);
void Server_ReportChatPlayer(data::ReportType type, const data::PlayerData& player);
/// Sets which lines show their time.
void SetShowTimeState(std::vector<ChatLine>& list);

// The guild channel

/// About a friendly match or a reinforcement.
void GuildNotification(const data::ChatBroadcastData& notice);
/// Asks for the guild's lines. Each time the guild data arrives.
void GetGuildChatData_Server();
/// Empties the guild channel.
void BKickOutGuildHandler();

// The local cache

void LoadLocalPrivateData();
void LoadLocalGuildData();
void SaveCacheData();

}  // namespace ChatModel
