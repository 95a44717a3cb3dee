// Whom a player can attack: other players, and a ladder of opponents that nobody plays.
#pragma once

#include <vector>

#include "server/core/user.h"

namespace Opponents {

/// One of those who are nearest in trophies, and not the last one again if there is another. Refuses if none is free.
User Pick(const User& attacker);
/// Whether it is one of the ladder.
bool IsSeeded(const User& user);
/// Refills the mines and the trophies of a seeded opponent, so that the ladder keeps its steps.
void Restore(const User& user);
/// The seeded opponents, from the weakest up; the first call of a world makes them.
std::vector<User> Ladder();
/// What the ladder has said in the world channel when a new world begins.
std::vector<data::ChatBroadcastData> WorldLines();
/// A seeded opponent goes by a name in the reader's language, and says its lines in it.
void InLanguageOf(const User& reader, data::PlayerData& card);
void InLanguageOf(const User& reader, data::ChatBroadcastData& line);
/// The seeded opponents whose name in the reader's language, but not in the one by which they are stored, holds the
/// text (in lower case): a player who reads Chinese finds them by the names that he reads.
std::vector<uint32_t> NamedWith(const User& reader, const std::string& lowerText);

}  // namespace Opponents
