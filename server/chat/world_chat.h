// The lines of the world channel, pushed to all on chat, and the latest of them, which every player who signs in to
// chat is shown; and the country channel's, which go with them to the readers of one country.
#pragma once

#include "data.pb.h"
#include "server/core/user.h"

namespace WorldChat {

/// Keeps the line among the latest in the running transaction: for lines that nobody says, such as those of a new
/// world.
void Keep(const data::ChatBroadcastData& line);
/// A line that a player said, which is pushed to every player on chat but him and kept among the latest once the
/// running transaction has been saved, signed with his card as it is handed on to be pushed, after its answer. The
/// lines said together, in a turn of the server's thread or in the turns that follow while frames wait (50 ms at most),
/// are pushed together, with one card of each sender and a few
/// pieces of their pushes for each reader, those so far to a reader alone before a reply to a request of his read after
/// one was answered; the kept lines are stored together in one transaction soon after, and any transaction that shows
/// or counts them stores them first. The line comes as the bytes of a `data::ChatBroadcastData` without its sender.
void Say(const User& sender, std::string line);
/// A line that a player said in his country's channel, which goes as a world line does, with those said together and
/// in their order, to the readers of the country that his card shows as it is handed on but him (`CountryReaders`),
/// and is kept nowhere: the bytes of a `data::ChatBroadcastData` without its sender.
void SayInCountry(const User& sender, std::string line);
/// The user has been shown every line kept so far.
void MarkSeen(const User& user);
/// The user leaves chat, on which he was shown each line as it came: the lines that wait are pushed, and counted seen.
void Leave(const User& user);
/// Pushes the kept lines of others that the user has not been shown yet.
void ShowTo(const User& user);

}  // namespace WorldChat
