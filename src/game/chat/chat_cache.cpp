// The chat's row of the player's game-system database: the channel switches, the private conversations and the
// guild lines, so that they show at once after a start.

#include <algorithm>

#include "base/debug.h"
#include "base/format.h"
#include "base/json_form.h"
#include "game/chat/chat_model.h"
#include "game/friends/friend_model.h"
#include "game/guild/guild_model.h"
#include "tables/game_constants.h"

namespace ChatModel {
namespace {

/// The row; a missing one is written with the defaults, and then nothing more is to be loaded.
bool ReadRow() {
  // Both loaders come through here, so each of them reads the table again and points cacheSetData
  // at the row with key 0.
  SqliteMgr_ChatData::LoadTable();
  cacheSetData = SqliteMgr_ChatData::Find(0);
  if (cacheSetData) return true;
  // The new row is kept in cacheSetData as well as written, so a later save has a row object to
  // fill.
  SqliteMgr_ChatData::ReplaceInto(cacheSetData = MakeRef<ChatData>());
  return false;
}

/// Control characters, such as the space's stand-in, may stand in the text unescaped; outside a string none may.
std::string EscapeControls(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    // Without the cast, a platform with signed char would see the bytes of Chinese text as
    // negative, and so as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\n' && c != '\r' && c != '\t') {
      escaped += Format("\\u{0:x4}", int{byte});
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// Gives nullopt for text that cannot be read, which the loaders tell apart from a list that is
// merely empty.
template <class T>
std::optional<std::vector<T>> ParseList(const std::string& text) {
  try {
    return FromJsonValue<std::vector<T>>(Json::Parse(EscapeControls(text)));
  } catch (const std::exception& error) {
    Debug::LogWarning(std::string("聊天缓存无法读取：") + error.what());
    return std::nullopt;
  }
}

// Restores what the device stores of a line. Level and guild are not among it; the loaders add
// them where they know the sender.
Ref<PlayerChatData> CachedLine(const PrivateChatLocalSingleData& cached) {
  auto line = MakeRef<PlayerChatData>();
  line->msgAttributes = static_cast<data::ChatMessageType>(cached.chatType);
  line->SetCurrentString(cached.messages);
  line->userId = cached.userId;
  line->playerName = cached.userName;
  line->SetAvatarURL(cached.url);
  line->time = cached.time;
  line->hasRead = cached.hasRead;
  line->superMonthCardFlag = false;  // the device keeps no card of a line's sender
  return line;
}

void SortByTime(std::vector<ChatLine>& list) {
  // Stable, so lines with the same time keep their stored order.
  std::ranges::stable_sort(list, {}, [](const ChatLine& line) { return line->time; });
}

PrivateChatLocalSingleData ToCache(const PlayerChatData& line) {
  return {.userId = line.userId,
          .userName = line.playerName,
          .url = line.AvatarURL(),
          .messages = line.CurrentString(),
          .imageId = 0,
          .time = line.time,
          .hasRead = line.hasRead,
          .chatType = line.msgAttributes};
}

}  // namespace

void LoadLocalPrivateData() {
  // Set even when there is nothing to load, because SaveCacheData refuses to write private chats
  // until this is true.
  friendDataGet = true;
  if (!ReadRow() || cacheSetData->privateChatMsg.empty()) return;
  auto parsed = ParseList<PrivateChatLocalData>(cacheSetData->privateChatMsg);
  privateCacheChatDataList = parsed.value_or(std::vector<PrivateChatLocalData>{});
  // After a failed parse the conversations already in the channel stay as they are; only the
  // cached list is emptied.
  if (!parsed) return;
  auto& conversations = Channel(data::ChatChannelPrivateChat)->dataList;
  conversations.clear();
  // One pass does two jobs: the predicate builds the conversation of each known partner, and drops
  // the entry of a partner for whom the friend model has no data.
  std::erase_if(privateCacheChatDataList, [&](const PrivateChatLocalData& entry) {
    const auto partner = FriendModel::GetPlayerData(entry.userId);
    if (!partner) return true;
    auto conversation = MakeRef<PlayerChatDataGroup>(entry.userId);
    conversation->name = partner->nickname();
    conversation->avatarURL = partner->avatarurl();
    conversation->Level = static_cast<int>(partner->level());
    for (const PrivateChatLocalSingleData& cached : entry.privateChatDataList) {
      auto line = CachedLine(cached);
      line->type = data::ChatChannelPrivateChat;
      // The sender's present data replaces the cached name and avatar; a sender without any keeps
      // the cached ones.
      if (const auto sender = FriendModel::GetPlayerData(cached.userId)) {
        line->SetAvatarURL(sender->avatarurl());
        line->playerName = sender->nickname();
        line->superMonthCardFlag = sender->supermonthcardflag();
        line->level = static_cast<int>(sender->level());
        line->guildId = sender->guildid();
      }
      conversation->list.push_back(line);
    }
    SortByTime(conversation->list);
    conversations.push_back(conversation);
    return false;
  });
}

void LoadLocalGuildData() {
  if (!ReadRow() || cacheSetData->guildChatMsg.empty()) return;
  auto parsed = ParseList<PrivateChatLocalSingleData>(cacheSetData->guildChatMsg);
  guildCacheChatDataList = parsed.value_or(std::vector<PrivateChatLocalSingleData>{});
  if (!parsed) return;
  // The whole guild channel is a single group with the id 0, unlike the private channel with one
  // group per partner.
  auto list = MakeRef<PlayerChatDataGroup>(0);
  list->MaxMsgAmount = ConstValue(GameConst::kGuildChatKept);
  for (const PrivateChatLocalSingleData& cached : guildCacheChatDataList) {
    // A match result without its match cannot be drawn.
    if (cached.chatType == data::ChatMessageTypeFriendlyMatchResult) continue;
    auto line = CachedLine(cached);
    // Without guild data, or for a sender who is no longer a member, the line keeps its cached
    // name and avatar.
    if (const auto member = GuildModel::guildData ? GuildModel::guildData->FindMember(cached.userId) : nullptr) {
      line->SetAvatarURL(member->url);
      line->playerName = member->name;
      line->superMonthCardFlag = member->isAdvanceMonthCard;
      line->level = member->level;
      line->guildId.clear();
    }
    list->list.push_back(line);
  }
  SortByTime(list->list);
  // Replaces the channel's list as a whole, so lines that were in it before the load are gone.
  Channel(data::ChatChannelGuild)->dataList = {list};
}

void AddPrivateChatDataInCache(const PlayerChatData& line, int partnerId) {
  auto entry = std::ranges::find(privateCacheChatDataList, partnerId, &PrivateChatLocalData::userId);
  if (entry == privateCacheChatDataList.end()) {
    privateCacheChatDataList.push_back({.userId = partnerId});
    // push_back may move the vector's storage, so the iterator is taken anew.
    entry = std::prev(privateCacheChatDataList.end());
  }
  entry->privateChatDataList.push_back(ToCache(line));
}

void AddGuildChatDataInCache(const PlayerChatData& line) {
  // These two kinds are never stored. Match results are stored, and LoadLocalGuildData passes over
  // them.
  if (line.msgAttributes == data::ChatMessageTypeStartFriendlyMatch ||
      line.msgAttributes == data::ChatMessageTypeRequestGuildHelp) {
    return;
  }
  guildCacheChatDataList.push_back(ToCache(line));
}

// Rebuilds both cached lists from the live channels and writes them to the row. When playerMsgDic
// is empty the lists in memory are emptied, but the row is left alone.
void SaveCacheData() {
  privateCacheChatDataList.clear();
  guildCacheChatDataList.clear();
  if (playerMsgDic.empty()) return;
  const bool hasRow = static_cast<bool>(SqliteMgr_ChatData::Find(0));
  // Stored private chats are replaced only after they have been read and the private data has
  // arrived; otherwise a save early in a login would overwrite them with an incomplete list.
  const bool savePrivate = friendDataGet && privateDataGet && hasRow;
  if (savePrivate) {
    for (const auto& conversation : Channel(data::ChatChannelPrivateChat)->dataList) {
      for (const ChatLine& line : conversation->list) {
        // A line of another type gives null here and is not cached.
        if (const auto own = line.As<PlayerChatData>()) AddPrivateChatDataInCache(*own, conversation->userID);
      }
    }
  }
  // Likewise the stored guild lines stay until this login has read them.
  const bool saveGuild = GuildModel::LoadCacheData;
  if (saveGuild) {
    for (const ChatLine& line : ChannelList(data::ChatChannelGuild)->list) {
      if (const auto own = line.As<PlayerChatData>()) AddGuildChatDataInCache(*own);
    }
  }
  // The two texts are saved independently: a half that was not rebuilt keeps the text the row
  // already holds, and with neither rebuilt nothing is written.
  if (!hasRow || !cacheSetData || !(saveGuild || savePrivate)) return;
  if (saveGuild) cacheSetData->guildChatMsg = ToJsonValue(guildCacheChatDataList).Dump();
  if (savePrivate) cacheSetData->privateChatMsg = ToJsonValue(privateCacheChatDataList).Dump();
  Debug::Log("聊天数据json解析后 : privateMsg" + cacheSetData->privateChatMsg + "guildMsg" +
             cacheSetData->guildChatMsg);
  SqliteMgr_ChatData::UpdateOneData(0);
}

}  // namespace ChatModel
