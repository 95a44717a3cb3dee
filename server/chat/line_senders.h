// What a chat line shows of its sender.
#pragma once

#include "data.pb.h"
#include "server/core/user.h"

namespace LineSenders {

/// Gives the line its sender's country and card, made from his saved game while it is kept parsed and otherwise as
/// the index holds it, so that a line neither queries nor parses the saved game of a player at play.
void Sign(data::ChatBroadcastData& line, const User& sender);

}  // namespace LineSenders
