// What the parts of the gateway share: the limits of a connection, the connections and their session, the turns
// of the addresses and of their connections, and the pushes that wait to be made and sent.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "net/codec/msg_tool.h"
#include "platform/tcp.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"

namespace Gateway::internal {

/// What one connection holds in memory at once: the frame that it is sending, the replies and pushes that it has not
/// read yet, and those withheld. A peer that would make it hold more than the limit is cut off.
inline size_t MostHeldBytes() { return Registry::Get().limits.connectionBytes; }
/// What the system itself may buffer of a connection each way. Left to itself it would grow its send buffer to some
/// megabytes for a peer that never reads.
constexpr int kSystemBufferBytes = 256 << 10;
/// What the server spends on each queued send beside its bytes: the sending thread's entry of it, its completion, the
/// list of its pieces, and the frame's own text and its holder, each an allocation of its own.
constexpr size_t kSendOverhead = 448;
/// The sends of its own that a connection has under way at once, at most: what it is sent beyond them waits behind
/// them, its own frames one after the other in a few long pieces, and goes in one send as one of them is done. An
/// honest peer reads what it is sent, and has a few under way. A peer that never read the replies to its heartbeats of
/// 17 bytes had a send under way for each, some 300 bytes of small allocations beside the reply, and the system's
/// allocator took the server's thread 20 to 75 ms at once to gather up the hundreds of thousands of them once it was
/// cut off.
constexpr size_t kSendsUnderWay = 16;
/// The longest piece of its own frames that waits behind them: longer pieces are mapped apart, and each goes back to
/// the system as soon as it is freed (`Heap::MapBlocksApartFrom`).
constexpr size_t kBehindPieceBytes = 256 << 10;
/// What the server spends on each frame that waits for its turn beside its body: a peer that sends heartbeats, which
/// have none, has thousands of them read at once.
constexpr size_t kFrameOverhead = sizeof(MsgData);

using Clock = std::chrono::steady_clock;

/// How long a connection that has not signed in may send no whole frame. The client sends its login as soon as it is
/// connected, and a heartbeat every 30 s while it waits, as on its account screens, so it never stays so quiet.
inline Clock::duration QuietTime() { return std::chrono::seconds(Registry::Get().limits.loginSeconds); }
/// How long a connection may stay open without signing in, whatever it sends: a heartbeat is no sign-in.
inline Clock::duration SignInTime() { return std::chrono::seconds(Registry::Get().limits.signInSeconds); }
/// How long a frame may take to come whole once it has begun. The client sends each frame whole at once.
inline Clock::duration FrameTime() { return std::chrono::seconds(Registry::Get().limits.frameSeconds); }

/// The time for which one connection's frames are served before the others have their turn. The client sends a few
/// at a time, and some hundreds from its outbox after a reconnection, each of some 0.1 ms.
constexpr auto kTurnTime = std::chrono::milliseconds(1);
/// The connections of an address that comes new that are served ahead of the round: those of a household's two
/// devices, on game and chat.
constexpr size_t kServedWhenNew = 4;
/// What a signed-in connection may have read of its frames before they are served: a player's burst of lines, some
/// KiB, comes whole to its first turn, though the system hands it over in pieces. A socket is read on beyond it only
/// once its frames are served, so that what a peer sends faster than it is served waits in the system's buffers.
constexpr size_t kReadAheadBytes = 16 << 10;

/// What all connections together may hold, and what they hold.
inline size_t MostHeldByAll() { return Registry::Get().limits.clientBytes; }
inline size_t heldByAll = 0;
/// The most that they held since it was last asked.
inline size_t peakHeldByAll = 0;
/// The frames made for many that connections hold, each counted in `heldByAll` once however many hold it, by the
/// longest part of it that one holds, and how many holds there are: each reader's own count has it whole, but the
/// lines of a burst pushed to a thousand readers are some hundred kilobytes in memory, not some hundred megabytes,
/// and counted for each they cut honest readers off as holding more than all connections may.
struct Shared {
  size_t bytes = 0, holds = 0;
};
inline std::unordered_map<const void*, Shared> sharedHeld;

/// The pieces of a group of pushes to all that go to many readers in one send to each (`TcpSocket::SendToEach`), held
/// once for all of them while any reader holds them: until each has written them or gone, which a reader that is cut
/// off lets go of at once, as he does his own sends.
struct ToEach {
  std::vector<TcpSocket::Piece> pieces;
  size_t holders = 0;
  bool held = true;
};

class Session;

inline std::map<Service, std::unique_ptr<TcpListener>> listeners;
inline std::list<std::shared_ptr<Session>> sessions;
/// The connection of each user who has signed in, by service: an account is played in one place at a time, so that a
/// push or a look at whether one is online costs the same however many are connected.
inline std::map<Service, std::map<uint32_t, Session*>> signedIn;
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
};
/// Of each address with a connection open or frames waiting, its connections' turns.
inline std::unordered_map<std::string, std::weak_ptr<AddressTurns>> turnsOfAddress;

/// The addresses whose connections have frames waiting, in the order of their turns, and of each its connections in
/// theirs: a turn goes to each address in turn, so that a crowd of connections from a few addresses holds a
/// heartbeat back by a turn of each address, however many connections it opens.
struct InTurn {
  std::shared_ptr<AddressTurns> address;
  uint64_t since = 0;        ///< The count of turns when it began to wait.
  uint64_t roundSince = 0;   ///< The count of the round's turns then.
  uint64_t framesSince = 0;  ///< The count of the frames that new addresses were served then.
};
inline std::deque<InTurn> addressesInTurn;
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
inline bool turnPosted = false;
/// While replies go together (`RepliesTogether`), the connections that hold some to be sent.
inline int repliesTogether = 0;
inline std::vector<std::weak_ptr<Session>> repliesHeldFor;
/// The room of that list while it is not in use, so that each turn's replies cost it no allocation.
inline std::vector<std::weak_ptr<Session>> repliesHeldRoom;
/// The pushes owed (`OwePushes`), to all and to one reader, and how many have been owed since the server started: a
/// request read once one of them was owed may come of an answer that it is owed for, and one read before cannot.
inline std::function<void()> owed;
inline std::function<void(uint32_t, uint64_t)> owedToOne;
inline uint64_t owedEver = 0;
/// The connections that pushes made for many wait on, and since when the first waits: they are sent together once
/// no connection's frames wait for a turn any more, or this long after, so that a burst of world lines that a crowd
/// says costs each reader a write for all the lines of that time.
inline std::vector<std::weak_ptr<Session>> gatheredFor;
inline Clock::time_point gatheringSince;
inline bool sendingPosted = false;
constexpr auto kGatheringTime = std::chrono::milliseconds(10);
/// The pushes to all on chat but their senders that wait to be made: in runs, each of one sender's lines one after the
/// other, written once as the run is done into rooms that never move, one after the other. All but a reader's own runs
/// are then the parts of the rooms between his own runs, a piece for each and no more than one for each room that
/// they cross, so that the lines of a burst that many say together cost each of them a few pieces, and no copy of the
/// others' lines for each. (Blocks of two runs, of four and so on, each made anew of the two below it, copied each
/// line once for each halving of the runs, some ten times in a burst, and gave a reader who said some of them a
/// hundred pieces.) A reader who is owed them before the others (`OwePushes`) is given the runs so far, and later
/// those that follow. The pushes to one circle of readers (`PushToCircleOnChatLater`, a country's) are runs among them
/// in their order, which the readers of other circles skip as a sender skips his own, so that the lines of a country
/// said together cost each of its readers a few pieces too, and keep their order with the world's lines.
struct ForAll {
  /// The run that is said, of one sender to one circle (0 for all).
  std::string open;
  uint32_t openSender = 0, openCircle = 0;
  /// The rooms, and how much of each is filled.
  std::vector<std::shared_ptr<char[]>> rooms;
  std::vector<size_t> filled;
  /// Each run that is done: its room, where it begins and ends in it, the count of pushes to all made since the
  /// server started, through its last, and its circle.
  struct Run {
    size_t room = 0, from = 0, to = 0;
    uint64_t through = 0;
    uint32_t circle = 0;
  };
  std::vector<Run> runs;
  std::map<uint32_t, std::vector<size_t>> runsOf;
  /// The runs to one circle, in their order.
  std::vector<size_t> circleRuns;
  /// Of each reader given some runs before the others, how many.
  std::map<uint32_t, size_t> given;
};
/// A room holds the runs of some hundred lines, or one longer run alone.
constexpr size_t kRoomBytes = 64 << 10;
inline ForAll forAll;
/// The count of pushes to all made since the server started, and of those that had gone to all readers when the
/// last went: each is owed first (`OwePushes`), in the same order.
inline uint64_t madeForAll = 0, madeForAllThrough = 0;
/// Of each reader on chat who reads the pushes to a circle beside those to all, its number.
inline std::unordered_map<uint32_t, uint32_t> circleOf;

/// What the server accounts of the turns since it was last asked: the longest that its thread spent on one, in its
/// own time, and the most turns that an address waited for its own.
inline Turns turns;
/// The command of the last frame served in the turn under way.
inline int commandServed = 0;
inline uint64_t turnsTaken = 0, roundTurnsTaken = 0, framesServedNew = 0;
/// The open connections of each IP address.
inline std::map<std::string, int> connectionsFrom;
/// The open connections that have not signed in, of all addresses: a new connection looks at them all only when they
/// are as many as may be, rather than at every connection each time one comes, which held the server's thread for
/// each of the crowd's sign-ins on new sockets as long as a look at each of its thousands of connections takes.
inline int unsignedOpen = 0;
/// The connections that wait for a sign-in or for the rest of a frame, by the time at which they are looked at again.
inline std::multimap<Clock::time_point, std::weak_ptr<Session>> lookAgain;
inline std::function<Fault(const MsgData&)> inspect;
inline std::function<void(uint32_t, const MsgData&)> watchApplied;

/// Of the new addresses or of the round, whose time it is accounted to.
enum class Served { None, New, Round };

// What one connection may hold and the sizes of requests (limits.cpp).

size_t MostRequestBytes(int command);
bool HoldsTooManyEntries(const MsgData& request);

// The accounting of shared pieces (shared.cpp).

void HoldShared(const TcpSocket::Piece& piece);
void LetGoShared(const void* owner);
void LetGoToEach(ToEach& group);
void HoldToEach(ToEach& group);

// The turns of the addresses (addresses.cpp).

std::shared_ptr<AddressTurns> TurnsOf(const std::string& address);
void LetGoOf(std::shared_ptr<AddressTurns> turns);
void AddressWaits(std::shared_ptr<AddressTurns> turns, bool mayComeNew);
Served ServeTurn(InTurn& served);
void AfterTurn(InTurn served, std::chrono::nanoseconds cost, Clock::time_point end);

// The serving of turns (turns.cpp).

std::chrono::nanoseconds ThreadTime();
void PostTurn();
void ServeTurns();
void RepliesTogether(const std::function<void()>& work);

// The gathering and fan-out of pushes (pushes.cpp).

uint64_t PushedThrough(uint32_t reader);
void SendGathered();

// The connection (session.cpp).

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Service service, TcpSocket socket)
      : service_(service), socket_(std::move(socket)), address_(socket_.Remote().value_or(EndPoint{}).address) {
    // Told a while at a time for each address (`ServerLog::Refused`), or a peer that opens connection after
    // connection and sends each a wrong flag writes a line for each.
    codec_.LogLostSync(false);
  }

  /// 0 until the login.
  uint32_t UserOn(Service service) const { return service == service_ ? userId_ : 0; }
  bool IsUserFrom(uint32_t userId, const std::string& address) const;
  bool Serves(Service service) const { return service == service_; }

  void Receive();

  void Send(int command, int flow, const Answer& answer, bool withhold = false);

  /// Frames made once for many, which wait with the others pushed to this connection to be sent with them: a burst
  /// of lines costs each reader one write, not one for each line, and each line costs him no copy of it.
  void Gather(std::span<const TcpSocket::Piece> frames);
  void Gather(const TcpSocket::Piece& frame) { Gather(std::span(&frame, 1)); }

  /// Sends what has been gathered.
  void SendGathered() { Transmit({}, false); }

  /// Whether a push to all may go to it in one send of the same pieces to each of their readers
  /// (`TcpSocket::SendToEach`), after the pushes gathered for it, which are sent first, as they would have gone with it
  /// in one write; not while replies are held to go together, nor while frames wait behind its sends under way, which
  /// would then go ahead of it. A connection whose writes have failed goes instead, as it goes when a send of its own
  /// fails.
  bool TakesToEach();

  /// Its socket, to be given a send to each of the group's bytes, which count whole for it as a send of its own does;
  /// none once that is more than it may hold.
  TcpSocket* GiveToEach(const std::shared_ptr<ToEach>& group, size_t bytes);

  /// Sends the replies held while replies went together, after what has been gathered, which may hold some of them.
  void SendRepliesHeld() { Transmit(std::exchange(repliesHeld_, {}), true); }

  void Release() { Transmit(std::exchange(withheld_, {}), true); }

  void Close();

  /// Counts it among its address's connections and waits for its login.
  void Open();

  /// What is wrong with it when its time has come to be looked at: empty when nothing is, and then it is looked at
  /// again when its next time comes.
  std::string Overdue(Clock::time_point lookedFor);

  const std::string& Address() const { return address_; }
  bool IsSignedIn() const { return userId_ != 0; }
  bool IsOpen() const { return open_; }
  /// What it holds now, as its own limit counts it, which its socket's writes lessen between its counts.
  size_t Held() const { return open_ ? HeldBytes() : 0; }

  /// Logs why, once a while for each address and kind (the why itself unless it is given), and closes it after the
  /// sessions are walked.
  void Cut(const std::string& why, std::string_view kind = {});

  /// Its peer has gone: it closes after the sessions are walked.
  void Lost();

  /// Serves the frames that have come for a turn: for 1 ms, or one frame of a connection that has not signed in, which
  /// the client sends its sign-in on and waits for the answer, or of an address that comes new. Whether frames are
  /// left for its next turn; once all have been served, its socket is read on.
  bool TakeTurn(bool oneFrame = false);

 private:
  /// Frames made for many that it holds, with their bytes.
  struct SharedHolds {
    std::vector<const void*> owners;
    size_t bytes = 0;
  };

  /// Waits for its turn among the connections of its address, and its address for its turn among the others.
  void AwaitTurn();

  /// Once all the frames that have come are served, or while they are fewer than it may read ahead: closes it if its
  /// peer has ended what it sends, cuts it off for what it holds or has begun, or reads on.
  void ReadOn();

  /// When it must have signed in, or finished its frame, whichever comes first.
  Clock::time_point NextLook() const;

  void LookAgain();

  static constexpr std::string_view kFrameTooLong = "frame too long";
  static constexpr std::string_view kLostFraming = "lost its framing";
  static std::string FrameTooLong(int command);

  /// Brings what all connections hold up to date with what this one holds, and cuts off the one that holds most when
  /// together they hold more than they may.
  void Recount() { Recount(UnwrittenToEach()); }
  /// With what its socket has yet to write of the sends to each that it was given.
  void Recount(const TcpSocket::Written& each);

  void Uncount();

  /// Lets go of the groups sent to each that its socket has written, all but so many of the last.
  void LetGoWritten(uint64_t unwritten);

  /// Kept as a sum rather than added up at each count: a reader who never reads has a send for each line pushed to
  /// him unfinished, tens of thousands by his limit, and each push to him would add them all up twice.
  size_t SharedBytes(const TcpSocket::Written& each) const;

  /// Of the sends to each that it was given, those that its socket has yet to write.
  TcpSocket::Written UnwrittenToEach() const;

  /// After what has been gathered, so that the pushes and replies come in the order in which they were made. A reply
  /// goes ahead of what the sending thread has yet to write to other connections, such as the pushes of a line to each
  /// of a thousand readers, which took it 30 to 70 ms on a busy machine: a player waits for his reply, and for nobody
  /// else's pushes. Behind the sends under way once they are as many as may be (`kSendsUnderWay`).
  void Transmit(std::string frames, bool reply);

  /// Hands the pieces to its socket as one send, which counts what it holds until it is done.
  void Dispatch(std::vector<TcpSocket::Piece> pieces, size_t bytes, SharedHolds shared, bool reply);

  /// Adds the frames to those that wait behind the sends under way.
  void WaitBehind(std::vector<TcpSocket::Piece> pieces, size_t bytes, std::string frames, SharedHolds shared,
                  bool reply);

  /// Ends the piece of its own frames that waits behind, so that what comes next follows it.
  void EndOwnBehind();

  /// What waits behind goes as one send.
  void SendBehind();

  /// What waits behind the sends under way holds: its frames, the rooms of its own pieces and their list.
  size_t BehindBytes() const {
    const size_t room = behindOwn_.empty() ? 0 : behindOwn_.capacity();
    return behindBytes_ + room + behind_.capacity() * sizeof(TcpSocket::Piece);
  }

  /// The frame under way counts whole as soon as its header has come, so that a peer that announces a frame longer
  /// than the limit is cut off before it has sent it.
  size_t HeldBytes() const { return HeldBytes(UnwrittenToEach()); }
  size_t HeldBytes(const TcpSocket::Written& each) const;

  /// A push may come while the sessions are walked, so the session leaves them later.
  void CutIfOverLimit();

  void Serve(const MsgData& request);

  /// For a command that answers later: the connection may have closed by then.
  LaterAnswer LaterReplyTo(const MsgData& request);

  Answer AnswerTo(const MsgData& request);

  /// The client signs in once on a connection, as soon as it is connected; it asks again only after a refusal.
  Answer SignIn(const MsgData& request);

  /// An account is played in one place at a time.
  void Become(uint32_t userId);

  void SignOut();

  /// Brings the count of the open connections that have not signed in up to date with this one.
  void CountUnsigned();

  Service service_;
  TcpSocket socket_;
  /// Whether its socket is open, which only closing it here ends: a line for many asks it of each reader.
  bool open_ = true;
  std::string address_;
  MsgTool codec_;
  uint32_t userId_ = 0;
  bool signedInOnce_ = false;
  size_t unsentBytes_ = 0;
  std::string withheld_;
  /// The pushes made for many that wait to be sent, and their bytes: each counts whole for each reader.
  std::vector<TcpSocket::Piece> gathered_;
  size_t gatheredBytes_ = 0;
  /// The frames made for many that it holds, as `sharedHeld` counts them: those gathered, and those of each send not
  /// yet done, with their bytes.
  SharedHolds sharedGathered_;
  std::deque<SharedHolds> sharedUnsent_;
  size_t sharedUnsentBytes_ = 0;
  /// Of the sends to each that its socket was given (`GiveToEach`), how many and their bytes, and the groups of those
  /// that it has not written as far as it has been counted.
  uint64_t eachSends_ = 0, eachBytes_ = 0;
  std::deque<std::shared_ptr<ToEach>> eachUnwritten_;
  /// The replies held while replies go together.
  std::string repliesHeld_;
  /// Its own sends under way, and what waits behind them once they are as many as may be: the pieces, of which those
  /// made for many are counted once for all as the gathered ones are; the piece of its own frames being filled; the
  /// bytes of the others with the rooms of its own pieces; and whether a reply is among them.
  size_t sendsUnderWay_ = 0;
  std::vector<TcpSocket::Piece> behind_;
  std::string behindOwn_;
  size_t behindBytes_ = 0;
  SharedHolds sharedBehind_;
  bool replyBehind_ = false;
  /// The count of pushes owed when its frames were last read.
  uint64_t owedAtRead_ = 0;
  /// The frames that have come and wait for their turn, their bodies' bytes with what each costs beside, and the bytes
  /// read since they were last all served.
  std::deque<MsgData> waiting_;
  size_t waitingBytes_ = 0, readAhead_ = 0;
  /// Whether it waits among those of its address for a turn, whether its socket is being read, and whether its peer
  /// has ended what it sends.
  bool inTurn_ = false, receiving_ = false, ended_ = false;
  /// The commands and codes of the refusals that have been logged.
  Clock::time_point quietUntil_ = Clock::now() + QuietTime(), signInBy_ = Clock::now() + SignInTime();
  /// When the frame under way must have come whole; none while its socket is not read, for the turns of the frames
  /// that came before it.
  Clock::time_point frameBy_ = Clock::time_point::max();
  /// When it is next looked at.
  Clock::time_point lookAt_ = Clock::time_point::max();
  /// Its share of `heldByAll`.
  size_t heldCounted_ = 0;
  bool counted_ = false;
  /// Whether it is counted in `unsignedOpen`.
  bool countedUnsigned_ = false;
  /// The turns of its address's connections, while it is counted among them.
  std::shared_ptr<AddressTurns> turns_;
};

}  // namespace Gateway::internal
