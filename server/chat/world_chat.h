// The latest lines of the world channel, which every player who signs in to chat is shown.
#pragma once

#include "data.pb.h"
#include "server/core/user.h"

namespace WorldChat {

void Keep(const data::ChatBroadcastData& line);
/// The user has been shown every line kept so far: as he leaves chat, on which he was shown each line as it came.
void MarkSeen(const User& user);
/// Pushes the kept lines of others that the user has not been shown yet.
void ShowTo(const User& user);

}  // namespace WorldChat
