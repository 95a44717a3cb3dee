/*
 * The bodies here are empty: the handlers take their arguments and do nothing, and the count of
 * unread messages comes back as zero.
 */
#include "base/pending.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"

PENDING void ChatModel::NotificationHandler(const data::ChatBroadcastData& message) {}
PENDING void ChatModel::GuildNotification(const data::ChatBroadcastData& notice) {}
PENDING void ChatModel::SaveCacheData() {}

PENDING void ChatUICtrl::OnShow(data::ChatChannel) {}
PENDING int ChatModel::GetAllRedCount() { return {}; }
PENDING void ChatModel::BKickOutGuildHandler() {}
