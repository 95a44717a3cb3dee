// The chat channels and their messages.
#pragma once

#include "data.pb.h"

namespace ChatModel {
void NotificationHandler(const data::ChatBroadcastData& message);
/// About a friendly match or a reinforcement.
void GuildNotification(const data::ChatBroadcastData& notice);
void SaveCacheData();

}  // namespace ChatModel
