#include "base/pending.h"
#include "game/chat/chat_model.h"

PENDING void ChatModel::NotificationHandler(const data::ChatBroadcastData& message) {}
PENDING void ChatModel::GuildNotification(const data::ChatBroadcastData& notice) {}
PENDING void ChatModel::SaveCacheData() {}
