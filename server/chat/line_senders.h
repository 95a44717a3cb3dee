// What a chat line shows of its sender.
#pragma once

#include <string>

#include "data.pb.h"
#include "server/core/user.h"

namespace LineSenders {

/// Gives the line its sender's country and card, made from his saved game while it is kept parsed and otherwise as
/// the index holds it, so that a line neither queries nor parses the saved game of a player at play. His country is
/// read from his account only when nothing is known of it since his account was last taken for a change.
void Sign(data::ChatBroadcastData& line, const User& sender);

/// The country that his sign-in to chat has just given his account, known once it is saved, so that his first line
/// reads nothing of his account.
void Know(uint32_t userId, std::string country);

/// At his sign-in to chat, once it is saved: knows his country (`Know`), and has the index keep his card, which it
/// keeps until the card changes, so that the first line that he says, as the lines of a burst's hundreds of senders
/// each are, costs the server's thread no query for it as it goes out.
void SignedIn(uint32_t userId, std::string country);

/// Forgets the country known of a player whose account is taken for a change. Called once, as the server sets up.
void Watch();

}  // namespace LineSenders
