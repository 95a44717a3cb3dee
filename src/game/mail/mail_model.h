// The player's mail.
#pragma once

#include "network.pb.h"

namespace MailModel {
void Callback_PushAddMail(const network::PushAddMailResponse& push);
void SaveLocalCacheData();

}  // namespace MailModel
