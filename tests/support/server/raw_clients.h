// What tests that play a hostile or a crowded client need beside the server: sockets of their own, and records as full
// as an older server let them grow.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <span>
#include <string>

#include "server.pb.h"
#include "support/server/test_server.h"

/// A blocking socket from that loopback address to a port of the server's machine, sending each write at once.
int ConnectFrom(const std::string& source, int port);

/// The port of a socket's own end.
int LocalPortOf(int socket);

/// The system's clock, in which it stamps what a socket receives.
using Stamp = std::chrono::system_clock::time_point;
/// Reads what has come, waiting for it unless the flags say otherwise (`MSG_DONTWAIT`), and gives how many bytes and
/// when the system received the last of them, for a socket that asked it to stamp them (`SO_TIMESTAMPNS`), or else
/// when they were read: a reply timed so is timed apart from the reader's own delays on a busy machine.
ssize_t ReceiveStamped(int socket, std::span<char> bytes, Stamp& received, int flags = 0);

/// The client ports of the server's game and chat connections, with what it has read of each.
std::map<int, int64_t> ServerConnections(TestServer& server);

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif
/// The longest that the server's thread may spend on one turn of a connection's frames beside an attack, in the time
/// that it ran, which a busy machine does not stretch: a turn ends after 1 ms of frames, or after one of a connection
/// that has not signed in, and the costliest frame that is read, a merge of 4,096 entries, takes a few milliseconds
/// more, which the sanitizers of the test build make several times as long. A heartbeat waits behind a turn of each
/// address whose connections have frames waiting. A server held to it runs without the store's checks
/// (`TestServer::StoreChecks::kOff`), which write out the honest player's whole saved game at each of his heartbeats
/// and would be counted in its turn.
inline constexpr double kLongestTurnMs = kSanitized ? 100 : 25;

/// What the server accounts of the turns in which it has served the connections' frames since it was last asked: the
/// longest that its thread spent on one, in milliseconds of the time that it ran, and the most turns of others that an
/// address waited for its own; and the longest that it spent at once on its own work between them (sweeps, giving
/// memory back, a judged battle's settlement), which a frame waits behind as it does behind a turn.
struct ServerTurns {
  double longestMs = 0;
  int mostWaited = 0;
  double longestChoreMs = 0;
  /// The most turns of addresses with a backlog that an address that had nothing waiting waited for its frames.
  int mostWaitedByNew = 0;
  /// The most frames of other addresses that had nothing waiting that were served ahead of one that had nothing
  /// waiting.
  int mostFramesAheadOfNew = 0;
  /// The command of the last frame that the longest turn served, 0 for none.
  int longestCommand = 0;
  /// The groups of pushes to all on chat, what their fan-out to the readers took the server's thread, and what the
  /// completions of all the connections' sends took it, in milliseconds of the time that it ran.
  int groups = 0;
  double fanoutMs = 0;
  double sendsDoneMs = 0;
  /// The longest that the pushes of one group took it.
  double longestGroupMs = 0;
  /// How long the replies waited from their send to their write by the sending threads, by the clock, in
  /// milliseconds: the 99th percentile and the longest.
  double replyWrittenP99Ms = 0, replyWrittenMostMs = 0;
};
ServerTurns TakeServerTurns(TestServer& server);

/// A private history as full as it may grow, 100 conversations of 100 lines, as a server before this one kept it in
/// one record.
server::PrivateChatSaveData FullPrivateHistory(int owner, int firstPartner);

/// What the server's process holds in memory, from the system's count of its pages.
size_t ServerResidentBytes(TestServer& server);
/// The most that it has held since it started or its peak was last forgotten, whenever that was, however briefly.
size_t ServerPeakSinceBytes(TestServer& server);
/// Its peak is what it holds now.
void ForgetServerPeak(TestServer& server);

/// A guest's first web login from that loopback address, as a new device; gives the answer's code.
int SignUpFrom(TestServer& server, const std::string& address, const std::string& device);
/// The same; gives the whole answer, whose "data" holds the new account's "user_id" and "auth_token".
Json SignUpAnswerFrom(TestServer& server, const std::string& address, const std::string& device);
