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

/// What a world or country line shows of its sender: his country, and his card as its bytes, to be put after those of
/// each of his lines.
struct Signature {
  std::string country, card;
};
/// His signature as he is now, for his lines as they are handed on, between transactions: the one made for his lines
/// before, while nothing that it shows has changed since (his country; what his saved game gives the card, as the
/// index holds it; the name and icon of the guild that it names; whether he is online; whether his super month card
/// has ended), and otherwise made anew. So the lines of a burst's hundreds of senders, each of whom merges and moves
/// between his groups of lines, mostly make no card. Good until the next.
const Signature& SignatureOf(uint32_t sender);
/// How many signatures have been made since the server started, for the tests.
uint64_t SignaturesMade();

/// The country that his sign-in to chat has just given his account, known once it is saved, so that his first line
/// reads nothing of his account.
void Know(uint32_t userId, std::string country);

/// At his sign-in to chat, once it is saved: knows his country (`Know`), has the index keep his card, which it keeps
/// until the card changes, and makes his signature, so that the first line that he says, as the lines of a burst's
/// hundreds of senders each are, costs the server's thread no query for it and mostly no card as it goes out.
void SignedIn(uint32_t userId, std::string country);
/// He has left chat: his signature goes.
void Left(uint32_t userId);

/// Forgets the country known of a player whose account is taken for a change and what a guild shows of itself as it
/// is taken for one, and has a signature's saved game looked at again once the sender's is. Called once, as the server
/// sets up.
void Watch();

}  // namespace LineSenders
