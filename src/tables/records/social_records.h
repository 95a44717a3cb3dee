// What the device remembers of mail, chat and the blacklist.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/nullable.h"
#include "tables/article.h"

enum class MailType { Normal, MonthCard, Feedback, Recharge, Group };
DECLARE_JSON_FORM(MailType);

enum class MailStatus { NotRead, Read, NotReceived, Received, Delete };
DECLARE_JSON_FORM(MailStatus);

/// An empty list that is there, written as one rather than as null.
inline NullableList<Article> NoRewards() {
  NullableList<Article> list;
  list = std::vector<Article>{};
  return list;
}

struct MailData {
  std::string onlyId;
  std::string title;  // already localised, as is the content
  std::string content;
  MailType type = MailType::Normal;
  MailStatus state = MailStatus::NotRead;
  bool isSelect = false;
  int64_t time = 0;  // server seconds
  // A mail made here has an empty list; one read with a null list has none, and keeps it so when written back.
  NullableList<Article> rewardList = NoRewards();
};
DECLARE_JSON_FORM(MailData);

/// One cached chat message, private or of the guild.
struct PrivateChatLocalSingleData {
  int userId = 0;  // the sender, as are the name and the avatar's url
  std::string userName;
  std::string url;
  std::string messages;
  int imageId = 0;
  int64_t time = 0;
  bool hasRead = false;
  int chatType = 0;
};
DECLARE_JSON_FORM(PrivateChatLocalSingleData);

/// One private conversation.
struct PrivateChatLocalData {
  std::vector<PrivateChatLocalSingleData> privateChatDataList;
  int userId = 0;  // the partner
};
DECLARE_JSON_FORM(PrivateChatLocalData);

struct BlackPlayerData {
  int userID = 0;
  std::string nickName;
  int level = 0;
  std::string avatarURL;
  int64_t blackTime = 0;  // server seconds
};
DECLARE_JSON_FORM(BlackPlayerData);
