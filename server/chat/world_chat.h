// The latest lines of the world channel, which every player who signs in to chat is shown.
#pragma once

#include "data.pb.h"
#include "server/core/user.h"

namespace WorldChat {

void Keep(const data::ChatBroadcastData& line);
/// Pushes the kept lines of others to the user.
void ShowTo(const User& user);

}  // namespace WorldChat
