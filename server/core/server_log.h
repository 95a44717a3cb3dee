// The server's own log: a file kept within a size by rotation, refusals that repeat told once in a while, and the
// players' sign-ins told to the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/debug.h"

namespace ServerLog {

/// How long the refusals of one kind from one address are told as one line.
inline constexpr int64_t kRefusalWhileMs = 60'000;
/// The addresses and kinds whose while is kept at once, of the refusals and apart of the players' lines (`Tell`);
/// any others are told together, as of many addresses, so that what the log keeps in memory is bounded however many
/// addresses and players there are.
inline constexpr size_t kMostWhiles = 4096;
/// The address under which those beyond `kMostWhiles` are told.
inline constexpr std::string_view kManyAddresses = "many addresses";
/// The kinds of one address whose while is kept apart: its refusals of any other kinds are told as one kind, so that
/// one address, whatever it sends, takes no more of the whiles than this and leaves the others' lines told.
inline constexpr size_t kMostKindsOfAnAddress = 16;
/// The kind under which an address's refusals beyond `kMostKindsOfAnAddress` are told.
inline constexpr std::string_view kOtherKinds = "other kinds";

/// Appends every line that the console would print, and the standard error stream, to the file. Before a line would
/// take it beyond `bytes`, the file is moved aside to FILE.1, which replaces the one moved there before, and a new one
/// begins: the log never takes more than twice that on the disk. A line longer than the whole file is cut.
void WriteTo(const std::filesystem::path& file, size_t bytes);

/// Takes the lines that the message library writes into the log, where it would write them on the standard error
/// stream: a line a while for each place of the library, the rest counted, as refusals are (`Refused`), so that a peer
/// whose frames make it write at each frame takes no more of the log than with any other refusal.
void TakeLibraryLines();

/// Logs a refusal of a peer at an address, unless one of the same kind from that address was logged less than a
/// while ago by the server's clock: those are counted, and the count is told in one line once the while has ended,
/// which starts another. A peer that is refused again and again, however many connections it opens, writes a line
/// a while for each kind.
void Refused(Debug::Severity severity, const std::string& address, std::string_view kind, std::string_view line);
/// Tells the host what a player does, such as signing in, whatever the severity that the log shows, a line a while
/// for each player and kind as refusals are told (`Refused`): one who signs in again and again writes no more. The
/// counts are told in the same way.
void Tell(uint32_t player, std::string_view kind, std::string_view line);
/// Outside text, such as a player's name, quoted on one line as JSON quotes it, with every control, the line and
/// paragraph separators and every character of format escaped too (the marks, embeddings and overrides of direction
/// among them), at which viewers break lines, which terminals act on or which turn the rest of a line around: whatever
/// a name holds, it cannot make a line of the log's own, nor change how the line reads. The joiners within an emoji
/// (a family) and the tags of a region's flag stay as they are, so that the emoji reads as one.
std::string Quoted(std::string_view text);
/// Tells the counts of the whiles that have ended. Called by the server's chores.
void Sweep();

}  // namespace ServerLog
