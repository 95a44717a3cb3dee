// The game and chat sockets: who is connected, and the road of a request from its frame to its handler and back.
#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "net/codec/msg_tool.h"

namespace Gateway {

enum class Service { Game, Chat };

/// Port 0 lets the system choose. Throws when the port is taken.
void Listen(Service service, const std::string& address, int port);
int PortOf(Service service);
/// Cuts off the connections that have not signed in and have sent nothing for the allowed time. Cheap when there are
/// none.
void Sweep();
/// Signs everybody out and stops listening.
void Close();

bool IsOnline(uint32_t userId);
/// The IP address of the user's game connection; empty when he has none.
std::string AddressOf(uint32_t userId);
/// Whether a connection of either service has signed in to that user from that IP address.
bool IsSignedInFrom(uint32_t userId, const std::string& address);
/// Those signed in on the game.
std::set<uint32_t> OnlineUsers();
std::set<uint32_t> UsersOn(Service service);
/// On the chat connection, if the user has one.
void Push(uint32_t userId, int command, const std::string& body, int code = 0);
/// One push to each of those users who are on chat, made once.
void PushToEach(const std::vector<uint32_t>& userIds, int command, const std::string& body);
/// A push of the body to every user on chat but its sender, without a list of them, made with those that follow it
/// once `PushLaterToAll` is called: each reader holds a few pieces, made once for all, of those that are not his own
/// in their order, so that lines said together cost each reader a few.
void PushToAllOnChatLater(int command, uint32_t sender, const std::string& body);
/// The same for the readers of one circle on chat alone (a country's), in the order of the pushes to all and owed as
/// they are: each reader of it holds a few pieces, made once for all of them, and the readers of other circles none.
void PushToCircleOnChatLater(int command, uint32_t sender, uint32_t circle, const std::string& body);
/// The circle whose pushes the user reads beside those to all, none for 0. What is owed is paid first, so that the
/// pushes that wait go to the circles that they were made for.
void ReadCircle(uint32_t userId, uint32_t circle);
/// The pushes to all so far, through the one of that count since the server started (in whole runs of one sender's),
/// to the reader alone, ahead of the others: he is given those that follow later, with the others.
void PushLaterTo(uint32_t reader, uint64_t through = std::numeric_limits<uint64_t>::max());
void PushLaterToAll();
/// Whether frames of connections wait for their turn: work that would gather what comes with them waits no longer
/// once none do.
bool FramesWait();
/// A push to all (`PushToAllOnChatLater`) that the server owes for what it has answered already, as for a world line
/// that is answered as it is taken; each is made in the order owed. Before the reply to any request read once one
/// was owed, the work for its user runs, unless he has all that were owed then, with the count of pushes owed since
/// the server started when it was read: whoever has seen the answer finds the push ahead of his next reply, and those
/// owed since, which he cannot have seen, may follow it. The work for all runs when `PayOwed` is called. Work owed
/// already stays owed.
void OwePushes(const std::function<void()>& toAll, const std::function<void(uint32_t reader, uint64_t through)>& toOne);
void PayOwed();
/// Pays what is owed and sends all that waits to be pushed at once, so that the bytes that each connection has been
/// sent show every push that is to come of what has been answered.
void SendPushesNow();
/// What the server accounts of the turns in which it serves the connections' frames, since the last call. A frame
/// of an address that had nothing waiting is served ahead of those of the addresses with a backlog, each of which
/// has a turn in the round.
struct Turns {
  /// The longest that the server's thread spent on one, in the time that it ran, which a busy machine does not
  /// stretch.
  std::chrono::nanoseconds longest{};
  /// The command of the last frame that the longest served, which a turn of a frame that costs much serves alone; 0
  /// when it served none, as when it went in pushes.
  int longestCommand = 0;
  /// The most turns of others that an address waited for its own.
  uint64_t mostWaited = 0;
  /// The most turns of addresses with a backlog that an address that had nothing waiting waited for its frames: it
  /// is served ahead of them, and so waits for one at most, however many they are.
  uint64_t mostWaitedByNew = 0;
  /// The most frames of other addresses that had nothing waiting that were served ahead of an address that had
  /// nothing waiting: a few of each of those that came before it, however many connections each holds.
  uint64_t mostFramesAheadOfNew = 0;
  /// The longest that it spent at once on its own work between them (`RunChore`), in the same time.
  std::chrono::nanoseconds longestChore{};
  /// The groups of pushes to all on chat and to its circles (`PushLaterToAll`), and what their fan-out to the readers
  /// cost the server's thread, in the same time: each reader's share of a group made and handed with what else was
  /// gathered for him to the threads that write the sockets (`SendPushesNow`, and the gathered pushes sent at a turn's
  /// end).
  uint64_t groups = 0;
  std::chrono::nanoseconds fanout{};
  /// The longest that it spent on the pushes of one group, as a burst's are, with those that it sent first.
  std::chrono::nanoseconds longestGroup{};
  /// What the completions of the connections' sends, written by those threads, cost it, in the same time.
  std::chrono::nanoseconds sendsDone{};
  /// How long the replies waited from their send to their write by those threads (`Tcp::TakeReplyWaits`), by the
  /// clock: the 99th percentile and the longest.
  std::chrono::nanoseconds replyWrittenP99{}, replyWrittenLongest{};
};
Turns TakeTurns();
/// Runs work that the server's thread does of its own between the turns, such as looking at the connections' times
/// or giving memory back, and accounts how long it took in `Turns`.
void RunChore(const std::function<void()>& chore);
/// The bytes that all connections hold in memory, as `--client-bytes` counts them, now and at most since the last
/// call.
struct Held {
  size_t now = 0, most = 0;
};
Held TakeHeld();
/// Closes that service's connections of a user, or of everybody for id 0. Not inside a transaction.
void Drop(Service service, uint32_t userId);

/// What a test does to one request.
struct Fault {
  enum class Kind { None, Reject, Ignore, Withhold };
  Kind kind = Kind::None;
  int code = 0;  ///< Of a rejection.
};
/// Is asked about every request.
void SetInspector(std::function<Fault(const MsgData& request)> inspector);
/// Sends the withheld replies whose connections are still open.
void ReleaseWithheld();
/// Is told of every outbox message that a user's game has taken in, once its change has been saved.
void SetApplyWatcher(std::function<void(uint32_t userId, const MsgData& request)> watcher);

}  // namespace Gateway
