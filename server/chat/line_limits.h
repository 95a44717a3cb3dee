// How long a chat line may be: what the client itself lets a player send. The server takes nothing longer, and keeps
// nothing longer, so that no history that it hands out can grow past what a connection may carry.
#pragma once

#include <string_view>

namespace LineLimits {

/// The characters (16-bit units) to which the client cuts a typed line.
inline constexpr size_t kSentCharacters = 100;

/// Whether the client could have sent the text: no longer in bytes than its input row takes, nor in characters than it
/// cuts a line to. Each word that the client masks with "***" may have grown the line by two.
bool Fits(std::string_view content);

/// Whether the text could have come from the note's input row of a request for help or of a friendly match, of sixty
/// characters. The guild keeps it and hands it to every member at login.
bool NoteFits(std::string_view content);

}  // namespace LineLimits
