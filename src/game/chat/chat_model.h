// The chat channels and their messages.
#pragma once

#include "base/event.h"
#include "data.pb.h"

namespace ChatModel {
void NotificationHandler(const data::ChatBroadcastData& message);
/// About a friendly match or a reinforcement.
void GuildNotification(const data::ChatBroadcastData& notice);
void SaveCacheData();
/// Empties the guild channel.
void BKickOutGuildHandler();
int GetAllRedCount();
inline Event<int> Event_ChatRedDotChange;
/// With the user id.
inline Event<int> Event_PlayerNotificationReinforcementCallBack;

}  // namespace ChatModel
