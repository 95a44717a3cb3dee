/*
 * Gives mail, chat and blacklist records their JSON forms. The enum lists repeat the header's
 * enumerators, so a new one has to be added in both places.
 */
#include "tables/records/social_records.h"

#include "base/json_form.h"

JSON_ENUM_FORM(MailType, Normal, MonthCard, Feedback, Recharge, Group)
JSON_ENUM_FORM(MailStatus, NotRead, Read, NotReceived, Received, Delete)
JSON_FORM(MailData, onlyId, title, content, type, state, isSelect, time, rewardList)
JSON_FORM(PrivateChatLocalSingleData, userId, userName, url, messages, imageId, time, hasRead, chatType)
JSON_FORM(PrivateChatLocalData, privateChatDataList, userId)
JSON_FORM(BlackPlayerData, userID, nickName, level, avatarURL, blackTime)
