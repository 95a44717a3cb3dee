// The records of the chat: one line, a list of lines, a channel and its send limits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/geometry.h"
#include "base/ref.h"
#include "data.pb.h"

/// The friendly-match data of a guild chat line.
struct FriendMatchCacheData {
  std::string matchId;
  int defensiveId = 0;  ///< The guild mate who posted the match, and defends.
  int stars = 0;
  float destructionRate = 0;  ///< A share from 0 to 1.
  int attackId = 0;           ///< Who took the match on; 0 while it is open.
  std::string content;
};

enum class TranslateState { UnTranslate, Translating, TranslateSucceed, TranslateFailed };

/// One chat line. Lines are shared by the lists, the screens and translations still on their way.
class ChatBaseData : public std::enable_shared_from_this<ChatBaseData> {
 public:
  virtual ~ChatBaseData() = default;

  data::ChatChannel type = data::ChatChannelGuild;
  /// For `Img` the text is the number of an expression.
  data::ChatMessageType msgAttributes = data::ChatMessageTypeNotice;
  int64_t time = 1;  ///< Milliseconds of server time.
  bool showTime = true;
  Vec2 size{0, 0};
  bool clickButton = false;  ///< The line's action button has been used.

  const std::string& CurrentString() const { return currentString_; }
  /// Holds every space as `No_Breaking_Space`, and turns the translation off.
  void SetCurrentString(std::string_view text);

  // Translation into the device's language.
  bool ShowTranslation() const { return showTranslation_; }
  /// On, it asks for a translation unless one has arrived or is on its way.
  void SetShowTranslation(bool on);
  void StartTranslate();
  void TranslateCallback(bool success, const std::string& source, const std::string& result);
  TranslateState translteState = TranslateState::UnTranslate;
  std::string translateString;
  Event<> Event_Translated;

 private:
  std::string currentString_;
  bool showTranslation_ = false;
};

/// A notice without a sender.
class SystemChatData : public ChatBaseData {};

/// A line from a player.
class PlayerChatData : public ChatBaseData {
 public:
  int userId = 0;
  std::string playerName;
  int level = 0;
  std::string guildId;
  data::GuildBaseData guildBaseData;
  FriendMatchCacheData friendMatch;
  bool superMonthCardFlag = true;
  bool isOnline = true;
  int64_t offlineTime = 0;
  bool hasRead = false;

  const std::string& AvatarURL() const { return avatarUrl_; }
  void SetAvatarURL(std::string url) { avatarUrl_ = std::move(url); }

 private:
  std::string avatarUrl_;
};

using ChatLine = Ref<ChatBaseData>;

/// The lines of a public channel, or one private conversation; oldest first.
struct PlayerChatDataGroup {
  explicit PlayerChatDataGroup(int partnerId);

  int userID = 0;  ///< 0 for a channel's list, else the partner.
  std::string name;
  std::string avatarURL;
  int Level = 0;
  int msgAmount = 0;  ///< Unread lines of a conversation.
  int MaxMsgAmount = -1;
  std::vector<ChatLine> list;
  Event<int> Event_RedDotChange;
};

/// The send limits of one channel.
struct ChatConfiguration {
  data::ChatChannel type = data::ChatChannelNil;
  int openLevel = 0;
  int coolingTime = 0;  ///< Seconds; below 1 none.
  int coolingTimer = 0;
  std::function<void(data::ChatChannel)> OnCoolingTimeEnd;

  /// Seconds; 0 while no cooling runs.
  float RemianCoolingTime() const;
  void OpenCoolingTimer();
};

/// One channel: its lists, its unread count and its limits.
struct PlayerChatTypeData {
  int msgAmount = 0;
  int maxMsgAmount = 0;
  ChatConfiguration configurationData;
  /// One list, except for private chat: one for each conversation, the latest first.
  std::vector<Ref<PlayerChatDataGroup>> dataList;
  Event<int> Event_RedDotChange;
};
