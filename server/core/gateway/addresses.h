// The turns of the addresses: the connections of each that have frames waiting, the addresses in the round, those
// that come new ahead of it, and those held for what their turns cost.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/core/gateway/limits.h"

namespace Gateway::internal {

class Session;

/// The connections of an address that comes new that are served ahead of the round: those of a household's two
/// devices, on game and chat.
constexpr size_t kServedWhenNew = 4;

/// What an address's turns have cost the server's thread lately: what each cost, forgotten a little at a time, so
/// that it tells what the address has cost in the last few seconds (`kOwedFor`), as of when it was last looked at.
struct Owed {
  double nanoseconds = 0;
  Clock::time_point at{};
};

/// The connections of one address that have frames waiting, in the order of their turns. Its connections share it
/// while any is open, and the address's place among the others holds it while it waits, so that a turn finds them
/// without a look-up by the address, and an address that comes new and goes idle again, as each of a crowd's players
/// does at each request, makes and drops no entry of a map.
struct AddressTurns {
  std::string address;
  std::deque<std::weak_ptr<Session>> waiting;
  /// Until when its frames wait while others' do: as long again as its last turns cost the server's thread. When a
  /// turn of a signed-in connection of it last cost a turn's time or more, and until when its frames wait in the round
  /// rather than ahead of it, as the frames of an address that comes new do.
  Clock::time_point heldUntil{}, dearAt{}, newFrom{};
  /// What its turns have cost lately, and its game connections that have signed in: the players behind one address, a
  /// household's, a school's or a carrier's, each owe their share of it.
  Owed owed;
  size_t players = 0;
};
/// Of each address with a connection open or frames waiting, its connections' turns.
inline std::unordered_map<std::string, std::weak_ptr<AddressTurns>> turnsOfAddress;
/// What the addresses that have no connection open nor frames waiting still owe, so that a client that closes its
/// connections and opens new ones owes as much as before. Those that owe next to nothing are forgotten.
inline std::unordered_map<std::string, Owed> owedOfGone;

/// The addresses whose connections have frames waiting, in the order of their turns, and of each its connections in
/// theirs: a turn goes to each address in turn, so that a crowd of connections from a few addresses holds a
/// heartbeat back by a turn of each address, however many connections it opens; and of the addresses, to the one that
/// has cost the server's thread least lately, so that a player who has cost next to nothing waits for none of those
/// that ask for dear things, however many they are.
struct InTurn {
  std::shared_ptr<AddressTurns> address;
  uint64_t since = 0;        ///< The count of turns when it began to wait.
  uint64_t roundSince = 0;   ///< The count of the round's turns then.
  uint64_t framesSince = 0;  ///< The count of the frames that new addresses were served then.
};
/// By what each address owed when it joined the round, told so that it stays in the same order as all owe less with
/// time (`RoundKey`), and of those that owed the same, in the order in which they joined.
inline std::multimap<double, InTurn> addressesInTurn;
/// The addresses that had nothing waiting when their frames came, in the order in which they came. Each is served a
/// frame of each of its first few connections ahead of the round (`kServedWhenNew`), and joins the round's end with
/// what is left, so that what a player who sends a frame and waits for its answer waits grows with the addresses that
/// do the same, not with the frames that others have waiting nor with the connections that they open. They are served
/// in passes, each over those that had come when it began, and between two passes the round has as long as the pass
/// took, a turn at least, so that addresses that come new again and again take no more than half of the server's thread
/// from those with a backlog.
inline std::deque<InTurn> newAddresses;
/// The addresses with frames waiting whose turns cost the server's thread more than the time since, by the time until
/// which each is held: a client that asks for dear things waits as long as they cost, and the others do not wait for
/// him. Each joins the round's end when its time has come, or at once when no other address has frames waiting.
inline std::multimap<Clock::time_point, InTurn> addressesHeld;
/// What an address is held for at most beyond its turn, however much its turns cost while nobody else waited.
constexpr auto kLongestHold = std::chrono::milliseconds(100);
/// An address whose signed-in connections ask for dear things one after the other, a second turn of a turn's time or
/// more within this time of the last, waits for its turns in the round until this long after the last, rather than
/// coming new ahead of it: each then takes the server's thread from the others for one turn at most. A player's one
/// dear request now and then, such as a visit, keeps his place ahead of the round; his game's data, which every
/// launch asks for, waits in the round as his sign-in does (`AddressWaits`).
constexpr auto kDearFor = std::chrono::seconds(1);
/// Whether the last frame served in the turn under way was of a connection that had signed in. A sign-in, which reads
/// the player's saved game, is dear for everyone and waits in the round already, as does the game's data that the
/// client asks for after it; the requests that the client sends as soon as it is answered, such as his save index,
/// wait there too, for this many times what it cost, so that the thousand players who sign in at once as a server
/// comes back do not come new with them ahead of those who play.
inline bool servedSignedIn = false;
constexpr int kAfterSignIn = 10;
/// Those of the pass under way still to be served, the time that it has taken, and the time that the round is owed
/// before the next pass.
inline size_t newInPass = 0;
inline std::chrono::nanoseconds passTime{}, roundOwed{};

/// Of the new addresses or of the round, whose time it is accounted to.
enum class Served { None, New, Round };

// The turns of the addresses (addresses.cpp).

std::shared_ptr<AddressTurns> TurnsOf(const std::string& address);
void LetGoOf(std::shared_ptr<AddressTurns> turns);
void AddressWaits(std::shared_ptr<AddressTurns> turns, bool mayComeNew);
Served ServeTurn(InTurn& served);
void AfterTurn(InTurn served, std::chrono::nanoseconds cost, Clock::time_point end);

}  // namespace Gateway::internal
