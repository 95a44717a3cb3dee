// The player's mail.
#pragma once

#include "base/event.h"
#include "network.pb.h"

namespace MailModel {
void Callback_PushAddMail(const network::PushAddMailResponse& push);
void SaveLocalCacheData();
inline Event<int> Event_MailUnReadCountChange;
int UnReadMailCount();
/// Puts the mails in order.
void GetMailDataList();

}  // namespace MailModel
