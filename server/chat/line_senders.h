// What a chat line shows of its sender.
#pragma once

#include "data.pb.h"
#include "server/core/user.h"

namespace LineSenders {

/// Gives the line its sender's country and card as last saved, which the index holds: a line does not read the
/// sender's saved game.
void Sign(data::ChatBroadcastData& line, const User& sender);

}  // namespace LineSenders
