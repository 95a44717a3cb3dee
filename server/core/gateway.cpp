#include "server/core/gateway.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstring>
#include <ctime>
#include <deque>
#include <numeric>
#include <span>
#include <unordered_map>

#include "base/debug.h"
#include "net/codec/cmd_util.h"
#include "platform/tcp.h"
#include "server/core/accounts.h"
#include "server/core/registry.h"
#include "server/core/server_log.h"

namespace Gateway {
namespace {

/// What one connection holds in memory at once: the frame that it is sending, the replies and pushes that it has not
/// read yet, and those withheld. A peer that would make it hold more than the limit is cut off.
size_t MostHeldBytes() { return Registry::Get().limits.connectionBytes; }
/// What the system itself may buffer of a connection each way. Left to itself it would grow its send buffer to some
/// megabytes for a peer that never reads.
constexpr int kSystemBufferBytes = 256 << 10;
/// What the system spends on each queued send beside its bytes: the queue's entry, its completion and the allocation.
/// Without it a peer that never reads the replies to its smallest frames would hold six times the limit.
constexpr size_t kSendOverhead = 112;

using Clock = std::chrono::steady_clock;

/// How long a connection that has not signed in may send no whole frame. The client sends its login as soon as it is
/// connected, and a heartbeat every 30 s while it waits, as on its account screens, so it never stays so quiet.
Clock::duration QuietTime() { return std::chrono::seconds(Registry::Get().limits.loginSeconds); }
/// How long a connection may stay open without signing in, whatever it sends: a heartbeat is no sign-in.
Clock::duration SignInTime() { return std::chrono::seconds(Registry::Get().limits.signInSeconds); }
/// How long a frame may take to come whole once it has begun. The client sends each frame whole at once.
Clock::duration FrameTime() { return std::chrono::seconds(Registry::Get().limits.frameSeconds); }

/// The longest body of a request whose message holds no list of messages or texts: its texts are names, notes, chat
/// lines and versions of some hundred bytes, and the text that a store gives a purchase is below.
constexpr size_t kPlainRequestBytes = 64 << 10;
/// The longest body of a request whose message holds lists: they name cells and objects of a map, no map has more than
/// 64 by 64 cells, and an object with its place and counters takes some 40 bytes. Reading costs the server some 0.1 ms
/// for each KiB of empty entries.
constexpr size_t kListRequestBytes = 64 * 64 * 64;
/// A store's proof of a purchase is text of its own making, of some KiB, which grows with the purchases of the device.
constexpr size_t kReceiptBytes = 256 << 10;

bool HoldsLists(const google::protobuf::Descriptor& message, std::set<const google::protobuf::Descriptor*>& seen) {
  if (!seen.insert(&message).second) return false;
  for (int i = 0; i < message.field_count(); ++i) {
    const google::protobuf::FieldDescriptor& field = *message.field(i);
    const bool entries = field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE ||
                         field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING;
    if (field.is_repeated() && entries) return true;
    if (field.message_type() && HoldsLists(*field.message_type(), seen)) return true;
  }
  return false;
}

/// The longest body that the client honestly sends with the command; a longer frame is cut off before it is read.
size_t MostRequestBytes(int command) {
  // Of the commands that the server knows alone: the peer chooses the command of a frame.
  static std::map<int, size_t> bounds;
  const auto known = bounds.find(command);
  if (known != bounds.end()) return known->second;
  if (command == cmd::PurchaseVerifyOrder) return bounds[command] = kReceiptBytes;
  const auto& requests = Registry::Get().requests;
  const auto request = requests.find(command);
  if (request == requests.end()) return kPlainRequestBytes;
  std::set<const google::protobuf::Descriptor*> seen;
  return bounds[command] = HoldsLists(*request->second, seen) ? kListRequestBytes : kPlainRequestBytes;
}

/// The most entries that the lists of one request hold, all lists and those within their entries together: one for
/// every cell of a map of 64 by 64, which no request names all of; the longest lists that the client sends name the
/// creatures of the camp, the mails or the events of a battle, some hundreds. What reading costs the server goes with
/// the entries rather than the bytes: 256 KiB of empty entries, 131,072 of them, held its thread 25 ms, and a few
/// connections that sent them over and over held a heartbeat back for hundreds of milliseconds.
constexpr size_t kMostEntries = 64 * 64;

/// Counts the entries of the message's lists as the wire holds them, without making them, until there are more than
/// `kMostEntries`. Bytes that do not read as the message end the count, and are left to the parser to refuse.
class EntryCount {
 public:
  explicit EntryCount(std::string_view body)
      : input_(reinterpret_cast<const uint8_t*>(body.data()), static_cast<int>(body.size())) {}

  /// Whether the body holds more entries than a request may.
  bool IsOver(const google::protobuf::Descriptor& message) {
    Walk(message, 0);
    return entries_ > kMostEntries;
  }

 private:
  using Wire = google::protobuf::internal::WireFormatLite;
  /// As deep as the parser reads.
  static constexpr int kDeepest = 100;

  /// False when the count is over or the bytes cannot be read.
  bool Walk(const google::protobuf::Descriptor& message, int depth) {
    while (const uint32_t tag = input_.ReadTag()) {
      const google::protobuf::FieldDescriptor* field = message.FindFieldByNumber(Wire::GetTagFieldNumber(tag));
      if (Wire::GetTagWireType(tag) != Wire::WIRETYPE_LENGTH_DELIMITED) {
        if (!Skip(tag)) return false;
        continue;
      }
      uint32_t length = 0;
      if (!input_.ReadVarint32(&length)) return false;
      if (!field) {
        if (!input_.Skip(static_cast<int>(length))) return false;
        continue;
      }
      const bool isMessage = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE;
      const bool isText = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING;
      if (field->is_repeated() && (isMessage || isText) && ++entries_ > kMostEntries) return false;
      if (!isMessage || depth >= kDeepest) {
        if (!input_.Skip(static_cast<int>(length))) return false;
        continue;
      }
      const auto limit = input_.PushLimit(static_cast<int>(length));
      if (!Walk(*field->message_type(), depth + 1) || !input_.ConsumedEntireMessage()) return false;
      input_.PopLimit(limit);
    }
    return true;
  }

  bool Skip(uint32_t tag) {
    uint64_t ignored = 0;
    switch (Wire::GetTagWireType(tag)) {
      case Wire::WIRETYPE_VARINT:
        return input_.ReadVarint64(&ignored);
      case Wire::WIRETYPE_FIXED64:
        return input_.Skip(8);
      case Wire::WIRETYPE_FIXED32:
        return input_.Skip(4);
      default:
        return false;  // groups, which no message of the game has
    }
  }

  google::protobuf::io::CodedInputStream input_;
  size_t entries_ = 0;
};

/// Whether the request's lists hold more entries than the client sends; only a body long enough to hold them is read.
bool HoldsTooManyEntries(const MsgData& request) {
  // Each entry takes two bytes at least.
  if (request.data.size() <= 2 * kMostEntries) return false;
  const auto& requests = Registry::Get().requests;
  const auto message = requests.find(request.cmd);
  return message != requests.end() && EntryCount(request.data).IsOver(*message->second);
}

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
size_t MostHeldByAll() { return Registry::Get().limits.clientBytes; }
size_t heldByAll = 0;
/// The most that they held since it was last asked.
size_t peakHeldByAll = 0;
/// The frames made for many that connections hold, each counted in `heldByAll` once however many hold it, by the
/// longest part of it that one holds, and how many holds there are: each reader's own count has it whole, but the
/// lines of a burst pushed to a thousand readers are some hundred kilobytes in memory, not some hundred megabytes,
/// and counted for each they cut honest readers off as holding more than all connections may.
struct Shared {
  size_t bytes = 0, holds = 0;
};
std::unordered_map<const void*, Shared> sharedHeld;

void HoldShared(const TcpSocket::Piece& piece) {
  Shared& shared = sharedHeld[piece.owner.get()];
  ++shared.holds;
  if (piece.bytes.size() <= shared.bytes) return;
  heldByAll += piece.bytes.size() - shared.bytes;
  shared.bytes = piece.bytes.size();
}

void LetGoShared(const void* owner) {
  const auto shared = sharedHeld.find(owner);
  if (shared == sharedHeld.end() || --shared->second.holds > 0) return;
  heldByAll -= shared->second.bytes;
  sharedHeld.erase(shared);
}

/// The pieces of a group of pushes to all that go to many readers in one send to each (`TcpSocket::SendToEach`), held
/// once for all of them while any reader holds them: until each has written them or gone, which a reader that is cut
/// off lets go of at once, as he does his own sends.
struct ToEach {
  std::vector<TcpSocket::Piece> pieces;
  size_t holders = 0;
  bool held = true;
};

void LetGoToEach(ToEach& group) {
  if (!std::exchange(group.held, false)) return;
  for (const TcpSocket::Piece& piece : group.pieces) LetGoShared(piece.owner.get());
}

/// Holds the group again for a reader given it after all those given it before have been cut off while it was handed
/// out, who let go of it then.
void HoldToEach(ToEach& group) {
  if (std::exchange(group.held, true)) return;
  for (const TcpSocket::Piece& piece : group.pieces) HoldShared(piece);
}

class Session;

std::map<Service, std::unique_ptr<TcpListener>> listeners;
std::list<std::shared_ptr<Session>> sessions;
/// The connection of each user who has signed in, by service: an account is played in one place at a time, so that a
/// push or a look at whether one is online costs the same however many are connected.
std::map<Service, std::map<uint32_t, Session*>> signedIn;
/// The connections of one address that have frames waiting, in the order of their turns. Its connections share it
/// while any is open, and the address's place among the others holds it while it waits, so that a turn finds them
/// without a look-up by the address, and an address that comes new and goes idle again, as each of a crowd's players
/// does at each request, makes and drops no entry of a map.
struct AddressTurns {
  std::string address;
  std::deque<std::weak_ptr<Session>> waiting;
};
/// Of each address with a connection open or frames waiting, its connections' turns.
std::unordered_map<std::string, std::weak_ptr<AddressTurns>> turnsOfAddress;

std::shared_ptr<AddressTurns> TurnsOf(const std::string& address) {
  std::weak_ptr<AddressTurns>& known = turnsOfAddress[address];
  std::shared_ptr<AddressTurns> turns = known.lock();
  if (!turns) known = turns = std::make_shared<AddressTurns>(AddressTurns{.address = address, .waiting = {}});
  return turns;
}

/// Lets go of a hold of an address's turns, and forgets the address with the last.
void LetGoOf(std::shared_ptr<AddressTurns> turns) {
  if (turns && turns.use_count() == 1) turnsOfAddress.erase(turns->address);
}

/// The addresses whose connections have frames waiting, in the order of their turns, and of each its connections in
/// theirs: a turn goes to each address in turn, so that a crowd of connections from a few addresses holds a
/// heartbeat back by a turn of each address, however many connections it opens.
struct InTurn {
  std::shared_ptr<AddressTurns> address;
  uint64_t since = 0;        ///< The count of turns when it began to wait.
  uint64_t roundSince = 0;   ///< The count of the round's turns then.
  uint64_t framesSince = 0;  ///< The count of the frames that new addresses were served then.
};
std::deque<InTurn> addressesInTurn;
/// The addresses that had nothing waiting when their frames came, in the order in which they came. Each is served a
/// frame of each of its first few connections ahead of the round (`kServedWhenNew`), and joins the round's end with
/// what is left, so that what a player who sends a frame and waits for its answer waits grows with the addresses that
/// do the same, not with the frames that others have waiting nor with the connections that they open. They are served
/// in passes, each over those that had come when it began, and between two passes the round has as long as the pass
/// took, a turn at least, so that addresses that come new again and again take no more than half of the server's thread
/// from those with a backlog.
std::deque<InTurn> newAddresses;
/// Those of the pass under way still to be served, the time that it has taken, and the time that the round is owed
/// before the next pass.
size_t newInPass = 0;
std::chrono::nanoseconds passTime{}, roundOwed{};
bool turnPosted = false;
/// While replies go together (`RepliesTogether`), the connections that hold some to be sent.
int repliesTogether = 0;
std::vector<std::weak_ptr<Session>> repliesHeldFor;
/// The room of that list while it is not in use, so that each turn's replies cost it no allocation.
std::vector<std::weak_ptr<Session>> repliesHeldRoom;
/// The pushes owed (`OwePushes`), to all and to one reader, and how many have been owed since the server started: a
/// request read once one of them was owed may come of an answer that it is owed for, and one read before cannot.
std::function<void()> owed;
std::function<void(uint32_t, uint64_t)> owedToOne;
uint64_t owedEver = 0;
/// The connections that pushes made for many wait on, and since when the first waits: they are sent together once
/// no connection's frames wait for a turn any more, or this long after, so that a burst of world lines that a crowd
/// says costs each reader a write for all the lines of that time.
std::vector<std::weak_ptr<Session>> gatheredFor;
Clock::time_point gatheringSince;
bool sendingPosted = false;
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
ForAll forAll;
/// The count of pushes to all made since the server started, and of those that had gone to all readers when the
/// last went: each is owed first (`OwePushes`), in the same order.
uint64_t madeForAll = 0, madeForAllThrough = 0;
/// Of each reader on chat who reads the pushes to a circle beside those to all, its number.
std::unordered_map<uint32_t, uint32_t> circleOf;

/// How many of the pushes to all made since the server started the reader has, or needs not, as his own.
uint64_t PushedThrough(uint32_t reader) {
  const auto given = forAll.given.find(reader);
  const size_t runs = given == forAll.given.end() ? 0 : given->second;
  if (runs == forAll.runs.size() && forAll.openSender == reader && !forAll.open.empty()) return madeForAll;
  return runs > 0 ? forAll.runs[runs - 1].through : madeForAllThrough;
}
/// What the server accounts of the turns since it was last asked: the longest that its thread spent on one, in its
/// own time, and the most turns that an address waited for its own.
Turns turns;
/// The command of the last frame served in the turn under way.
int commandServed = 0;
uint64_t turnsTaken = 0, roundTurnsTaken = 0, framesServedNew = 0;
/// The open connections of each IP address.
std::map<std::string, int> connectionsFrom;
/// The open connections that have not signed in, of all addresses: a new connection looks at them all only when they
/// are as many as may be, rather than at every connection each time one comes, which held the server's thread for
/// each of the crowd's sign-ins on new sockets as long as a look at each of its thousands of connections takes.
int unsignedOpen = 0;
/// The connections that wait for a sign-in or for the rest of a frame, by the time at which they are looked at again.
std::multimap<Clock::time_point, std::weak_ptr<Session>> lookAgain;
std::function<Fault(const MsgData&)> inspect;
std::function<void(uint32_t, const MsgData&)> watchApplied;

Service ServiceOf(int command) {
  return command > cmd::ChatBegin && command < cmd::ChatEnd ? Service::Chat : Service::Game;
}

bool IsLogin(int command) { return command == cmd::TokenLoginRequest || command == cmd::ChatLoginEvent; }

bool IsHeartbeat(int command) { return command == cmd::HeartRequest || command == cmd::ChatHeartEvent; }

/// The time that the server's thread has run, which a busy machine does not stretch as it does the clock's.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void ServeTurns();
/// Of the new addresses or of the round, whose time it is accounted to.
enum class Served { None, New, Round };
Served ServeTurn();
void SendGathered();

void PostTurn() {
  if (std::exchange(turnPosted, true)) return;
  Tcp::Post([] {
    turnPosted = false;
    ServeTurns();
  });
}

template <class Login>
User Authenticate(const std::string& body) {
  const auto login = ParseOrRefuse<Login>(body);
  return Accounts::Authenticate(login.token(), login.userid());
}

/// An even flow is an outbox message: it is applied once and in order, and its flow is saved with its change.
std::string Apply(User user, const MsgData& request) {
  if (request.flow % 2 != 0) return RunCommand(user, request.cmd, request.data);
  const int saveIndex = user.GameFieldToRead(data::GameData::kSaveIndexFieldNumber).saveindex();
  if (request.flow <= saveIndex) return {};
  Require(request.flow - 2 == saveIndex, network::StatusSaveIndexError);
  std::string reply = RunCommand(user, request.cmd, request.data);
  user.SetSaveIndex(request.flow);
  if (watchApplied) Store::AfterCommit([id = user.Id(), request] { watchApplied(id, request); });
  return reply;
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Service service, TcpSocket socket)
      : service_(service), socket_(std::move(socket)), address_(socket_.Remote().value_or(EndPoint{}).address) {}

  /// 0 until the login.
  uint32_t UserOn(Service service) const { return service == service_ ? userId_ : 0; }
  bool IsUserFrom(uint32_t userId, const std::string& address) const {
    return userId != 0 && userId_ == userId && !address.empty() && address_ == address && open_;
  }
  bool Serves(Service service) const { return service == service_; }

  void Receive() {
    if (std::exchange(receiving_, true)) return;
    socket_.Receive([this](std::error_code error, std::string_view bytes) {
      const auto keepAlive = shared_from_this();
      receiving_ = false;
      if (error || (bytes.empty() && waiting_.empty())) return Close();
      // A peer that has sent all it will, read ahead of the turns of what it sent before: that is served all the
      // same, as it was when the end was read only after it, and the connection closes once it has been.
      if (bytes.empty()) return void(ended_ = true);
      // What has been read since its frames were last all served, headers and all: frames without a body, as
      // heartbeats, count for nothing of what it holds.
      readAhead_ = (waiting_.empty() ? 0 : readAhead_) + bytes.size();
      // Late is late, whether or not the look at its time has come yet on a busy machine: a frame's rest that comes
      // after its time was taken in whole when the server's thread looked at the time only after it had read it.
      if (codec_.UnfinishedBytes() > 0 && frameBy_ <= Clock::now()) return Cut("did not finish its frame");
      // Straight into those that wait, each body made once.
      const size_t waited = waiting_.size();
      const size_t read = codec_.DecodeInto(bytes, waiting_);
      if (read > 0) {
        // The frame that follows whole ones has its time from when its socket is read on (`ReadOn`): until all the
        // frames before it have had their turns, its bytes wait unread, for as long as the server takes.
        frameBy_ = Clock::time_point::max();
        owedAtRead_ = owedEver;
        for (size_t frame = waited; frame < waiting_.size(); ++frame) waitingBytes_ += waiting_[frame].data.size();
        // Late is late, whether or not the look at its time has come yet on a busy machine.
        if (userId_ == 0 && Clock::now() >= signInBy_) return Cut("did not sign in in time");
      }
      if (waiting_.empty()) return ReadOn();
      Recount();
      AwaitTurn();
      // The rest of a burst that the system handed over in pieces waited a round of all the turns for its socket to be
      // read on: a twentieth of a burst's 3,000 lines, answered 10 to 14 ms after the others of their senders.
      // Bounded by the bytes read as well as by what it holds, or a peer that sends heartbeats faster than they are
      // served had them all read and kept waiting, some 1.7 MB in a moment.
      if (userId_ != 0 && !codec_.LostSync() && readAhead_ < kReadAheadBytes && HeldBytes() < kReadAheadBytes) ReadOn();
    });
  }

  void Send(int command, int flow, const Answer& answer, bool withhold = false) {
    // Its peer may have seen an answer for which pushes were owed when its request was read, which then come first:
    // to him, and to the others later, so that the lines of a burst whose senders' frames are read in many pieces are
    // pushed to the others together all the same. Those owed since cannot have been seen and follow it: giving him
    // all that were owed so far held the answers of a burst behind some 100 KB each.
    if (flow != 0 && owed && userId_ != 0 && owedAtRead_ > PushedThrough(userId_)) {
      owedToOne(userId_, owedAtRead_);
    }
    const MsgHeader header{.cmd = command, .flow = flow, .responseCode = static_cast<int16_t>(answer.code)};
    if (withhold) {
      MsgTool::EncodeTo(withheld_, header, answer.body);
      CutIfOverLimit();
    } else if (flow != 0 && repliesTogether > 0) {
      if (!open_) return;
      if (repliesHeld_.empty()) repliesHeldFor.push_back(weak_from_this());
      MsgTool::EncodeTo(repliesHeld_, header, answer.body);
      CutIfOverLimit();
    } else {
      Transmit(MsgTool::Encode(header, answer.body), flow != 0);
    }
  }

  /// Frames made once for many, which wait with the others pushed to this connection to be sent with them: a burst
  /// of lines costs each reader one write, not one for each line, and each line costs him no copy of it.
  void Gather(std::span<const TcpSocket::Piece> frames) {
    if (frames.empty() || !open_) return;
    if (gathered_.empty()) {
      gatheredFor.push_back(weak_from_this());
      gathered_.reserve(frames.size() + 1);
    }
    // After the replies held so far, which were made before them.
    if (!repliesHeld_.empty()) {
      gatheredBytes_ += repliesHeld_.size();
      gathered_.push_back(std::make_shared<const std::string>(std::exchange(repliesHeld_, {})));
    }
    for (const TcpSocket::Piece& frame : frames) {
      gathered_.push_back(frame);
      gatheredBytes_ += frame.bytes.size();
      HoldShared(frame);
      sharedGathered_.owners.push_back(frame.owner.get());
      sharedGathered_.bytes += frame.bytes.size();
    }
    CutIfOverLimit();
  }
  void Gather(const TcpSocket::Piece& frame) { Gather(std::span(&frame, 1)); }

  /// Sends what has been gathered.
  void SendGathered() { Transmit({}, false); }

  /// Whether a push to all may go to it in one send of the same pieces to each of their readers
  /// (`TcpSocket::SendToEach`), after the pushes gathered for it, which are sent first, as they would have gone with it
  /// in one write; not while replies are held to go together, which would then go ahead of it. A connection whose
  /// writes have failed goes instead, as it goes when a send of its own fails.
  bool TakesToEach() {
    if (!open_ || !repliesHeld_.empty()) return false;
    if (socket_.Failed()) {
      Lost();
      return false;
    }
    SendGathered();
    return open_;
  }

  /// Its socket, to be given a send to each of the group's bytes, which count whole for it as a send of its own does;
  /// none once that is more than it may hold.
  TcpSocket* GiveToEach(const std::shared_ptr<ToEach>& group, size_t bytes) {
    if (group->holders++ == 0) HoldToEach(*group);
    eachUnwritten_.push_back(group);
    ++eachSends_;
    eachBytes_ += bytes;
    CutIfOverLimit();
    return open_ ? &socket_ : nullptr;
  }

  /// Sends the replies held while replies went together, after what has been gathered, which may hold some of them.
  void SendRepliesHeld() { Transmit(std::exchange(repliesHeld_, {}), true); }

  void Release() { Transmit(std::exchange(withheld_, {}), true); }

  void Close() {
    open_ = false;
    CountUnsigned();
    socket_.Close();
    // What a peer that has gone sent before it went is answered to nobody.
    waiting_.clear();
    waitingBytes_ = 0;
    gathered_.clear();
    gatheredBytes_ = 0;
    repliesHeld_.clear();
    SignOut();
    Uncount();
    if (std::exchange(counted_, false) && --connectionsFrom[address_] == 0) connectionsFrom.erase(address_);
    LetGoOf(std::exchange(turns_, {}));
    sessions.remove(shared_from_this());
  }

  /// Counts it among its address's connections and waits for its login.
  void Open() {
    ++connectionsFrom[address_];
    counted_ = true;
    CountUnsigned();
    turns_ = TurnsOf(address_);
    LookAgain();
  }

  /// What is wrong with it when its time has come to be looked at: empty when nothing is, and then it is looked at
  /// again when its next time comes.
  std::string Overdue(Clock::time_point lookedFor) {
    if (lookedFor != lookAt_ || !open_) return {};  // another look stands for this one
    lookAt_ = Clock::time_point::max();
    const auto now = Clock::now();
    if (userId_ == 0 && quietUntil_ <= now) return "did not sign in";
    if (userId_ == 0 && signInBy_ <= now) return "did not sign in in time";
    if (codec_.UnfinishedBytes() > 0 && frameBy_ <= now) return "did not finish its frame";
    LookAgain();
    return {};
  }

  const std::string& Address() const { return address_; }
  bool IsSignedIn() const { return userId_ != 0; }
  bool IsOpen() const { return open_; }
  /// What it holds now, as its own limit counts it, which its socket's writes lessen between its counts.
  size_t Held() const { return open_ ? HeldBytes() : 0; }

  /// Logs why, once a while for each address and kind (the why itself unless it is given), and closes it after the
  /// sessions are walked.
  void Cut(const std::string& why, std::string_view kind = {}) {
    if (!open_) return;
    ServerLog::Refused(Debug::Severity::Warning, address_, kind.empty() ? std::string_view(why) : kind,
                       Format("Cut off a connection of {0} that {1}", address_, why));
    open_ = false;
    CountUnsigned();
    socket_.Close();
    Uncount();
    Tcp::Post([self = shared_from_this()] { self->Close(); });
  }

  /// Its peer has gone: it closes after the sessions are walked.
  void Lost() {
    open_ = false;
    CountUnsigned();
    socket_.Close();
    Uncount();
    Tcp::Post([self = shared_from_this()] { self->Close(); });
  }

  /// Serves the frames that have come for a turn: for 1 ms, or one frame of a connection that has not signed in, which
  /// the client sends its sign-in on and waits for the answer, or of an address that comes new. Whether frames are
  /// left for its next turn; once all have been served, its socket is read on.
  bool TakeTurn(bool oneFrame = false) {
    // Read once for each frame: the end of one frame's work is the start of the next's.
    auto now = Clock::now();
    const auto turnEnd = now + kTurnTime;
    while (!waiting_.empty() && open_) {
      const MsgData request = std::move(waiting_.front());
      waiting_.pop_front();
      waitingBytes_ -= request.data.size();
      quietUntil_ = now + QuietTime();
      // One that came whole in one piece.
      if (request.data.size() > MostRequestBytes(request.cmd)) {
        Cut(FrameTooLong(request.cmd), kFrameTooLong);
        break;
      }
      if (HoldsTooManyEntries(request)) {
        Cut(Format("sent a frame of command {0} with more entries than the client sends", request.cmd),
            "too many entries");
        break;
      }
      Serve(request);
      if (waiting_.empty() || !open_) continue;
      if (oneFrame || userId_ == 0) return true;
      if ((now = Clock::now()) >= turnEnd) return true;
    }
    inTurn_ = false;
    if (open_) ReadOn();
    return false;
  }

 private:
  /// Waits for its turn among the connections of its address, and its address for its turn among the others.
  void AwaitTurn() {
    if (!turns_ || std::exchange(inTurn_, true)) return;
    std::deque<std::weak_ptr<Session>>& waiting = turns_->waiting;
    waiting.push_back(weak_from_this());
    if (waiting.size() == 1) newAddresses.push_back({turns_, turnsTaken, roundTurnsTaken, framesServedNew});
    PostTurn();
  }

  /// Once all the frames that have come are served, or while they are fewer than it may read ahead: closes it if its
  /// peer has ended what it sends, cuts it off for what it holds or has begun, or reads on.
  void ReadOn() {
    // Its replies go out before it closes, with what was gathered for it, rather than at the end of the turn.
    if (ended_) SendRepliesHeld();
    if (ended_ || codec_.LostSync() || HeldBytes() > MostHeldBytes()) return Close();
    if (const auto header = codec_.UnfinishedHeader(); header && header->BodyBytes() > MostRequestBytes(header->cmd))
      return Cut(FrameTooLong(header->cmd), kFrameTooLong);
    codec_.ReserveUnfinished();
    if (codec_.UnfinishedBytes() > 0 && frameBy_ == Clock::time_point::max()) frameBy_ = Clock::now() + FrameTime();
    Recount();
    LookAgain();
    if (open_) Receive();
  }

  /// When it must have signed in, or finished its frame, whichever comes first.
  Clock::time_point NextLook() const {
    Clock::time_point next = Clock::time_point::max();
    if (userId_ == 0) next = std::min({next, quietUntil_, signInBy_});
    if (codec_.UnfinishedBytes() > 0) next = std::min(next, frameBy_);
    return next;
  }

  void LookAgain() {
    const Clock::time_point next = NextLook();
    if (next >= lookAt_ || !open_) return;
    lookAt_ = next;
    lookAgain.emplace(next, weak_from_this());
  }

  static constexpr std::string_view kFrameTooLong = "frame too long";
  static std::string FrameTooLong(int command) {
    return Format("began a frame of command {0} longer than the client sends", command);
  }

  /// Brings what all connections hold up to date with what this one holds, and cuts off the one that holds most when
  /// together they hold more than they may.
  void Recount() { Recount(UnwrittenToEach()); }
  /// With what its socket has yet to write of the sends to each that it was given.
  void Recount(const TcpSocket::Written& each) {
    if (!open_) return;
    LetGoWritten(each.sends);
    const size_t whole = HeldBytes(each);
    // What it holds of frames made for many is counted once for all.
    const size_t own = whole - SharedBytes(each);
    heldByAll = heldByAll - heldCounted_ + own;
    heldCounted_ = own;
    peakHeldByAll = std::max(peakHeldByAll, heldByAll);
    while (heldByAll > MostHeldByAll()) {
      const auto most = std::ranges::max_element(sessions, {}, [](const auto& session) { return session->Held(); });
      if (most == sessions.end() || (*most)->Held() == 0) break;
      (*most)->Cut(Format("held {0} bytes of the {1} that all connections held", (*most)->Held(), heldByAll),
                   "held most of all");
    }
  }

  void Uncount() {
    heldByAll -= heldCounted_;
    heldCounted_ = 0;
    for (const void* owner : std::exchange(sharedGathered_, {}).owners) LetGoShared(owner);
    for (const SharedHolds& sent : std::exchange(sharedUnsent_, {})) {
      for (const void* owner : sent.owners) LetGoShared(owner);
    }
    sharedUnsentBytes_ = 0;
    LetGoWritten(0);
  }

  /// Lets go of the groups sent to each that its socket has written, all but so many of the last.
  void LetGoWritten(uint64_t unwritten) {
    for (; eachUnwritten_.size() > unwritten; eachUnwritten_.pop_front()) {
      if (--eachUnwritten_.front()->holders == 0) LetGoToEach(*eachUnwritten_.front());
    }
  }

  /// Kept as a sum rather than added up at each count: a reader who never reads has a send for each line pushed to
  /// him unfinished, tens of thousands by his limit, and each push to him would add them all up twice.
  size_t SharedBytes(const TcpSocket::Written& each) const {
    return sharedGathered_.bytes + sharedUnsentBytes_ + each.bytes;
  }

  /// Of the sends to each that it was given, those that its socket has yet to write.
  TcpSocket::Written UnwrittenToEach() const {
    if (!open_) return {};
    const TcpSocket::Written written = socket_.EachWritten();
    return {.sends = eachSends_ - written.sends, .bytes = eachBytes_ - written.bytes};
  }

  /// After what has been gathered, so that the pushes and replies come in the order in which they were made. A reply
  /// goes ahead of what the sending thread has yet to write to other connections, such as the pushes of a line to each
  /// of a thousand readers, which took it 30 to 70 ms on a busy machine: a player waits for his reply, and for nobody
  /// else's pushes.
  void Transmit(std::string frames, bool reply) {
    std::vector<TcpSocket::Piece> pieces = std::exchange(gathered_, {});
    const size_t bytes = std::exchange(gatheredBytes_, 0) + frames.size();
    if (!frames.empty()) pieces.push_back(std::make_shared<const std::string>(std::move(frames)));
    if (pieces.empty() || !open_) return;
    const size_t cost = bytes + kSendOverhead;
    unsentBytes_ += cost;
    const bool shares = !sharedGathered_.owners.empty();
    if (shares) {
      sharedUnsentBytes_ += sharedGathered_.bytes;
      sharedUnsent_.push_back(std::exchange(sharedGathered_, {}));
    }
    auto sent = [this, cost, shares](std::error_code error) {
      unsentBytes_ -= cost;
      // Sends are done in the order made.
      if (shares && !sharedUnsent_.empty()) {
        for (const void* owner : sharedUnsent_.front().owners) LetGoShared(owner);
        sharedUnsentBytes_ -= sharedUnsent_.front().bytes;
        sharedUnsent_.pop_front();
      }
      // The peer has gone: the frames that it sent before are served to nobody.
      if (error) {
        const auto keepAlive = shared_from_this();
        return Close();
      }
      Recount();
    };
    if (reply) {
      socket_.SendAhead(std::move(pieces), std::move(sent));
    } else {
      socket_.Send(std::move(pieces), std::move(sent));
    }
    CutIfOverLimit();
  }

  /// The frame under way counts whole as soon as its header has come, so that a peer that announces a frame longer
  /// than the limit is cut off before it has sent it.
  size_t HeldBytes() const { return HeldBytes(UnwrittenToEach()); }
  size_t HeldBytes(const TcpSocket::Written& each) const {
    return codec_.AnnouncedBytes() + waitingBytes_ + unsentBytes_ + withheld_.size() + gatheredBytes_ +
           repliesHeld_.size() + each.bytes + each.sends * kSendOverhead;
  }

  /// A push may come while the sessions are walked, so the session leaves them later.
  void CutIfOverLimit() {
    const TcpSocket::Written each = UnwrittenToEach();
    if (const size_t held = HeldBytes(each); held > MostHeldBytes()) {
      return Cut(Format("held {0} bytes", held), "held too much");
    }
    Recount(each);
  }

  void Serve(const MsgData& request) {
    commandServed = request.cmd;
    using enum Fault::Kind;
    const Fault fault = inspect ? inspect(request) : Fault{};
    if (fault.kind == Ignore) return;
    const Answer answer = fault.kind == Reject ? Answer{fault.code} : AnswerTo(request);
    if (answer.later) return;
    // A peer that repeats what is refused, as fast as it is answered and on as many connections as it may, fills no
    // log.
    if (!answer.refusal.empty()) {
      // The command is the peer's to choose: those that the server does not know are one kind.
      if (Registry::Get().commands.contains(request.cmd)) {
        ServerLog::Refused(Debug::Severity::Info, address_, Format("command {0} {1}", request.cmd, answer.code),
                           answer.refusal);
      } else {
        ServerLog::Refused(Debug::Severity::Info, address_, "unknown command",
                           Format("No handler for command {0} of {1}", request.cmd, address_));
      }
    }
    Send(CmdUtil::ReplyOf(request.cmd).value_or(cmd::LinkError), request.flow, answer, fault.kind == Withhold);
  }

  /// For a command that answers later: the connection may have closed by then.
  LaterAnswer LaterReplyTo(const MsgData& request) {
    return [session = weak_from_this(), command = request.cmd, flow = request.flow](int code, const std::string& body) {
      if (const auto open = session.lock())
        open->Send(CmdUtil::ReplyOf(command).value_or(cmd::LinkError), flow, {code, body});
    };
  }

  Answer AnswerTo(const MsgData& request) {
    if (ServiceOf(request.cmd) != service_) return {network::StatusRequestError};
    if (IsLogin(request.cmd)) return SignIn(request);
    if (userId_ == 0) return {IsHeartbeat(request.cmd) ? network::StatusSuccess : network::StatusNotLogin};
    const LaterAnswers replies([&] { return LaterReplyTo(request); });
    const Answer answer = Attempt([&] { return Apply(User(userId_), request); }, false);
    if (request.cmd == cmd::LogoutRequest) SignOut();
    return answer;
  }

  /// The client signs in once on a connection, as soon as it is connected; it asks again only after a refusal.
  Answer SignIn(const MsgData& request) {
    if (signedInOnce_)
      return {.code = network::StatusRequestError, .refusal = "Refused a second sign-in on one connection"};
    return Attempt(
        [&] {
          User user = service_ == Service::Game ? Authenticate<network::TokenLoginEvent>(request.data)
                                                : Authenticate<network::ChatLoginEvent>(request.data);
          Store::AfterCommit([this, id = user.Id()] { Become(id); });
          return RunCommand(user, request.cmd, request.data);
        },
        false);
  }

  /// An account is played in one place at a time.
  void Become(uint32_t userId) {
    SignOut();
    Drop(service_, userId);
    userId_ = userId;
    CountUnsigned();
    signedInOnce_ = true;
    signedIn[service_][userId] = this;
    if (service_ == Service::Game) Store::Transact([&] { Accounts::StartOnlineTime(User(userId)); });
  }

  void SignOut() {
    if (userId_ != 0) {
      const std::vector<UserHook>& hooks =
          service_ == Service::Game ? Registry::Get().offline : Registry::Get().chatOffline;
      Attempt([this, &hooks, user = User(userId_)]() mutable {
        if (service_ == Service::Game) {
          Accounts::CountOnlineTime(user);
          user.Base().set_offlinetime(ServerTime::Now());
        }
        for (const UserHook& hook : hooks) hook(user);
        return std::string();
      });
      std::map<uint32_t, Session*>& ofService = signedIn[service_];
      if (const auto entry = ofService.find(userId_); entry != ofService.end() && entry->second == this) {
        ofService.erase(entry);
      }
    }
    // After a logout the connection has its time to sign in again.
    if (std::exchange(userId_, 0) != 0) {
      quietUntil_ = Clock::now() + QuietTime();
      signInBy_ = Clock::now() + SignInTime();
    }
    CountUnsigned();
    LookAgain();
  }

  /// Brings the count of the open connections that have not signed in up to date with this one.
  void CountUnsigned() {
    const bool isUnsigned = counted_ && open_ && userId_ == 0;
    if (std::exchange(countedUnsigned_, isUnsigned) == isUnsigned) return;
    if (isUnsigned) {
      ++unsignedOpen;
    } else {
      --unsignedOpen;
    }
  }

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
  struct SharedHolds {
    std::vector<const void*> owners;
    size_t bytes = 0;
  };
  SharedHolds sharedGathered_;
  std::deque<SharedHolds> sharedUnsent_;
  size_t sharedUnsentBytes_ = 0;
  /// Of the sends to each that its socket was given (`GiveToEach`), how many and their bytes, and the groups of those
  /// that it has not written as far as it has been counted.
  uint64_t eachSends_ = 0, eachBytes_ = 0;
  std::deque<std::shared_ptr<ToEach>> eachUnwritten_;
  /// The replies held while replies go together.
  std::string repliesHeld_;
  /// The count of pushes owed when its frames were last read.
  uint64_t owedAtRead_ = 0;
  /// The frames that have come and wait for their turn, their bodies' bytes, and the bytes read since they were last
  /// all served.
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

/// The replies that the work makes go to each connection in one write, after the pushes gathered for it, once the work
/// is done: the answers to a burst of lines that a sender says in a turn cost him a write, not one for each line.
void RepliesTogether(const std::function<void()>& work) {
  ++repliesTogether;
  const struct Done {
    ~Done() {
      if (--repliesTogether > 0) return;
      std::vector<std::weak_ptr<Session>> held = std::exchange(repliesHeldFor, std::move(repliesHeldRoom));
      for (const std::weak_ptr<Session>& each : held) {
        if (const auto session = each.lock()) session->SendRepliesHeld();
      }
      held.clear();
      repliesHeldRoom = std::move(held);
    }
  } done;
  work();
}

/// Whether the next turn goes to the new addresses: to those of the pass under way, or to a new pass once the round
/// has had what it is owed.
bool NewAddressesNext() {
  if (newInPass > 0) return true;
  if (newAddresses.empty() || (roundOwed > std::chrono::nanoseconds::zero() && !addressesInTurn.empty())) return false;
  newInPass = newAddresses.size();
  roundOwed = {};
  return true;
}

/// A frame of each of the first connections of a new address that have frames waiting, as many as a household's
/// devices hold, within a turn's time: a player's two, on game and chat, are served together, and an address that
/// comes new with a frame on each of hundreds of connections holds a pass no longer than a household does.
bool ServeNew(std::deque<std::weak_ptr<Session>>& waiting) {
  const auto turnEnd = Clock::now() + kTurnTime;
  bool served = false;
  for (size_t left = std::min(waiting.size(), kServedWhenNew); left > 0 && Clock::now() < turnEnd; --left) {
    const std::shared_ptr<Session> session = waiting.front().lock();
    waiting.pop_front();
    if (!session) continue;
    served = true;
    ++framesServedNew;
    if (session->TakeTurn(true)) waiting.push_back(session);
  }
  return served;
}

/// Where the accounting of the turns stands: the time that the server's thread had run at its last look, when by the
/// clock that look was, and when the turn under way began. The thread's time costs a system call to tell, as much as a
/// turn of a heartbeat's frame costs beside it, so it is looked at only once this long has passed by the clock since
/// the last look: each turn before that is counted by the clock, which the thread cannot outrun, and the turn at the
/// look is counted what the thread ran since the last look less what those were counted, so that a turn that the
/// system held the thread off in is counted what the thread ran of it, within this.
constexpr auto kThreadLooks = std::chrono::microseconds(50);
struct TurnsClock {
  std::chrono::nanoseconds thread{};
  Clock::time_point lookedAt, turnBegan;
  /// What the turns since the look were counted.
  std::chrono::nanoseconds countedSince{};

  static TurnsClock Now() {
    const auto now = Clock::now();
    return {.thread = ThreadTime(), .lookedAt = now, .turnBegan = now, .countedSince = {}};
  }

  /// What the turn that ends now took, and the time by the clock.
  std::pair<std::chrono::nanoseconds, Clock::time_point> TurnEnds() {
    const auto now = Clock::now();
    std::chrono::nanoseconds spent = now - turnBegan;
    if (now - lookedAt >= kThreadLooks) {
      const auto ran = ThreadTime();
      spent = std::max<std::chrono::nanoseconds>(ran - thread - countedSince, {});
      thread = ran;
      lookedAt = now;
      countedSince = {};
    } else {
      countedSince += spent;
    }
    turnBegan = now;
    return {spent, now};
  }
};

/// One turn, of the new address whose turn it is, or of the connection whose turn it is among those of the address
/// whose turn it is in the round, accounted from where the clock of the turns stands; the time by the clock when it
/// ended.
Clock::time_point ServeNextTurn(TurnsClock& clock) {
  Served served = Served::None;
  commandServed = 0;
  RepliesTogether([&] { served = ServeTurn(); });
  ++turnsTaken;
  if (!FramesWait() || Clock::now() - gatheringSince >= kGatheringTime) SendGathered();
  // What the turn took, its replies and the pushes that it sent among it.
  const auto [spent, end] = clock.TurnEnds();
  if (spent > turns.longest) {
    turns.longest = spent;
    turns.longestCommand = commandServed;
  }
  if (served == Served::New) {
    passTime += spent;
    if (newInPass == 0) roundOwed = std::exchange(passTime, {});
  } else if (served == Served::Round) {
    ++roundTurnsTaken;
    // A turn that its connection's frames ended early counts whole.
    roundOwed -= std::max<std::chrono::nanoseconds>(spent, kTurnTime);
  }
  return end;
}

/// How often the turns take in what the sockets' threads have received and sent meanwhile, and hand them the replies
/// made since. Taken between every two turns, it cost the thread a wake of a sending thread for each turn's replies,
/// some microseconds each, as much as the turn of a burst's first line: a burst's 300 senders each have a turn of one
/// frame and one of the rest. A reply waits this long at most for it, beside the milliseconds of its way.
constexpr auto kAsideEvery = std::chrono::microseconds(100);

/// The turns one after the other, for a turn's time at most, taking in between two, once `kAsideEvery` has passed
/// since they last did, what the sockets' threads have received and sent meanwhile, until no frames wait or another
/// thread has posted work, such as the web's: the next are posted then, so that that work and the listeners are
/// served between. A post for each turn cost the thread a look at all its sockets and timers, and the other work
/// posted meanwhile, every time. What the sockets' threads had done before a turn is counted in its time.
void ServeTurns() {
  // What came meanwhile may have been served in the turns before.
  if (!FramesWait()) return;
  TurnsClock clock = TurnsClock::Now();
  const auto until = clock.lookedAt + kTurnTime;
  auto tookAside = clock.lookedAt;
  for (;;) {
    const auto end = ServeNextTurn(clock);
    if (!FramesWait() || Tcp::OthersPosted() || end >= until) break;
    if (end - tookAside < kAsideEvery) continue;
    Tcp::PollAside();
    tookAside = end;
  }
  if (FramesWait()) PostTurn();
}

Served ServeTurn() {
  while (FramesWait()) {
    const bool isNew = NewAddressesNext();
    std::deque<InTurn>& queue = isNew ? newAddresses : addressesInTurn;
    InTurn turn = std::move(queue.front());
    queue.pop_front();
    turns.mostWaited = std::max(turns.mostWaited, turnsTaken - turn.since);
    std::deque<std::weak_ptr<Session>>& waiting = turn.address->waiting;
    bool served = false;
    if (isNew) {
      --newInPass;
      turns.mostWaitedByNew = std::max(turns.mostWaitedByNew, roundTurnsTaken - turn.roundSince);
      turns.mostFramesAheadOfNew = std::max(turns.mostFramesAheadOfNew, framesServedNew - turn.framesSince);
      served = ServeNew(waiting);
    } else {
      const std::shared_ptr<Session> session = waiting.front().lock();
      waiting.pop_front();
      if (session && session->TakeTurn()) waiting.push_back(session);
      served = session != nullptr;
    }
    if (waiting.empty()) {
      LetGoOf(std::move(turn.address));
    } else {
      addressesInTurn.push_back({std::move(turn.address), turnsTaken + 1, roundTurnsTaken, framesServedNew});
    }
    if (served) return isNew ? Served::New : Served::Round;
  }
  return Served::None;
}

/// Runs a part of the fan-out of pushes to their readers and accounts what it took the server's thread.
template <class Work>
std::chrono::nanoseconds FanOut(const Work& work) {
  const auto start = ThreadTime();
  work();
  const auto spent = ThreadTime() - start;
  turns.fanout += spent;
  return spent;
}

void SendGathered() {
  if (gatheredFor.empty()) return;
  FanOut([] {
    for (const std::weak_ptr<Session>& gathered : std::exchange(gatheredFor, {})) {
      if (const auto session = gathered.lock()) session->SendGathered();
    }
  });
}

/// Makes room for one more connection that has not signed in, when as many as may be are open: the oldest of the
/// address that holds most of them goes, which is never one of a player who signs in as the client does.
void MakeRoomForUnsigned() {
  if (unsignedOpen < Registry::Get().limits.unsignedConnections) return;
  std::map<std::string, int> unsignedFrom;
  int count = 0;
  for (const auto& session : sessions) {
    if (session->IsSignedIn() || !session->IsOpen()) continue;
    ++unsignedFrom[session->Address()];
    ++count;
  }
  if (count < Registry::Get().limits.unsignedConnections) return;
  const auto most = std::ranges::max_element(unsignedFrom, {}, [](const auto& entry) { return entry.second; });
  for (const auto& session : sessions) {
    if (session->IsSignedIn() || !session->IsOpen() || session->Address() != most->first) continue;
    return session->Cut(Format("had not signed in, among the {0} of all addresses that had not", count),
                        "among too many not signed in");
  }
}

}  // namespace

void Listen(Service service, const std::string& address, int port) try {
  listeners[service] = std::make_unique<TcpListener>(EndPoint{address, port}, [service](TcpSocket socket) {
    // So that a player whose machine has vanished does not stay online.
    socket.SetKeepAlive(std::chrono::minutes(2), std::chrono::seconds(10));
    socket.SetBufferSizes(kSystemBufferBytes, kSystemBufferBytes);
    // The system's work of sending the replies and pushes, which a burst of world lines makes many of, and of waiting
    // for the frames and taking them in, which a crowd sends many of at once, is done beside the server's thread.
    socket.SendAside();
    socket.ReceiveAside();
    auto session = std::make_shared<Session>(service, std::move(socket));
    // The connection closes as its socket goes.
    const Limits& limits = Registry::Get().limits;
    if (connectionsFrom[session->Address()] >= limits.connectionsPerAddress) {
      ServerLog::Refused(Debug::Severity::Warning, session->Address(), "connections of the address",
                         Format("Refused a connection beyond the {0} of {1}", connectionsFrom[session->Address()],
                                session->Address()));
      return;
    }
    if (std::cmp_greater_equal(sessions.size(), limits.connections)) {
      ServerLog::Refused(
          Debug::Severity::Warning, session->Address(), "connections of all",
          Format("Refused a connection of {0} beyond the {1} of all", session->Address(), sessions.size()));
      return;
    }
    MakeRoomForUnsigned();
    sessions.push_back(session);
    session->Open();
    session->Receive();
  });
} catch (const std::system_error& failure) {
  throw std::runtime_error(Format("cannot listen on {0}:{1}: {2}", address, port, failure.code().message()));
}

int PortOf(Service service) { return listeners.at(service)->Port(); }

void Sweep() {
  const auto now = Clock::now();
  while (!lookAgain.empty() && lookAgain.begin()->first <= now) {
    const auto [time, looked] = *lookAgain.begin();
    lookAgain.erase(lookAgain.begin());
    const auto session = looked.lock();
    if (!session) continue;
    if (const std::string why = session->Overdue(time); !why.empty()) session->Cut(why);
  }
}

void Close() {
  for (const Service service : {Service::Game, Service::Chat}) Drop(service, 0);
  listeners.clear();
  lookAgain.clear();
  addressesInTurn.clear();
  newAddresses.clear();
  newInPass = 0;
  passTime = roundOwed = {};
  turnsOfAddress.clear();
  gatheredFor.clear();
  forAll = ForAll{};
  madeForAllThrough = madeForAll;
  circleOf.clear();
  owed = {};
  owedToOne = {};
}

bool IsOnline(uint32_t userId) { return signedIn[Service::Game].contains(userId); }

std::string AddressOf(uint32_t userId) {
  const auto& game = signedIn[Service::Game];
  const auto session = game.find(userId);
  return session == game.end() ? std::string() : session->second->Address();
}

bool IsSignedInFrom(uint32_t userId, const std::string& address) {
  return std::ranges::any_of(signedIn, [&](const auto& service) {
    const auto session = service.second.find(userId);
    return session != service.second.end() && session->second->IsUserFrom(userId, address);
  });
}

std::set<uint32_t> OnlineUsers() { return UsersOn(Service::Game); }

std::set<uint32_t> UsersOn(Service service) {
  std::set<uint32_t> ids;
  for (const auto& [id, session] : signedIn[service]) ids.insert(ids.end(), id);
  return ids;
}

void Push(uint32_t userId, int command, const std::string& body, int code) {
  const auto& chat = signedIn[Service::Chat];
  if (const auto session = chat.find(userId); session != chat.end()) session->second->Send(command, 0, {code, body});
}

namespace {

/// Pushes made for many wait to be sent together.
void Gathering() {
  if (gatheredFor.empty()) gatheringSince = Clock::now();
  // Outside the turns, as a push from the web's work is, they go once the work is done.
  if (!std::exchange(sendingPosted, true)) {
    Tcp::Post([] {
      sendingPosted = false;
      if (!FramesWait()) SendGathered();
    });
  }
}

/// The frames, made once for all their readers, whose pushes wait to be sent together.
TcpSocket::Shared GatheredFrames(std::string frames) {
  Gathering();
  return std::make_shared<const std::string>(std::move(frames));
}

std::string PushFrame(int command, const std::string& body) {
  return MsgTool::Encode(MsgHeader{.cmd = command, .flow = 0, .responseCode = 0}, body);
}

}  // namespace

void PushToEach(const std::vector<uint32_t>& userIds, int command, const std::string& body) {
  const TcpSocket::Piece frame = GatheredFrames(PushFrame(command, body));
  const auto& chat = signedIn[Service::Chat];
  for (const uint32_t userId : userIds) {
    if (const auto session = chat.find(userId); session != chat.end()) session->second->Gather(frame);
  }
}

namespace {

void EndRun() {
  if (forAll.open.empty()) return;
  const std::string run = std::exchange(forAll.open, {});
  if (forAll.rooms.empty() || forAll.filled.back() + run.size() > kRoomBytes) {
    forAll.rooms.push_back(std::make_shared_for_overwrite<char[]>(std::max(kRoomBytes, run.size())));
    forAll.filled.push_back(0);
  }
  size_t& filled = forAll.filled.back();
  std::memcpy(forAll.rooms.back().get() + filled, run.data(), run.size());
  forAll.runsOf[forAll.openSender].push_back(forAll.runs.size());
  if (forAll.openCircle != 0) forAll.circleRuns.push_back(forAll.runs.size());
  forAll.runs.push_back({.room = forAll.rooms.size() - 1,
                         .from = filled,
                         .to = filled + run.size(),
                         .through = madeForAll,
                         .circle = forAll.openCircle});
  filled += run.size();
}

/// The runs from one up to another, a piece of each room that they cross.
void Cover(size_t from, size_t to, std::vector<TcpSocket::Piece>& pieces) {
  if (from >= to) return;
  const ForAll::Run &first = forAll.runs[from], &last = forAll.runs[to - 1];
  for (size_t room = first.room; room <= last.room; ++room) {
    const size_t begin = room == first.room ? first.from : 0;
    const size_t end = room == last.room ? last.to : forAll.filled[room];
    const std::shared_ptr<char[]>& bytes = forAll.rooms[room];
    if (end > begin) pieces.emplace_back(bytes, std::string_view(bytes.get() + begin, end - begin));
  }
}

/// The runs from one up to another but those of his own, after those pieces.
void PiecesFor(std::span<const size_t> own, size_t from, size_t to, std::vector<TcpSocket::Piece>& pieces) {
  size_t at = from;
  for (const size_t run : own) {
    if (run < from) continue;
    if (run >= to) break;
    Cover(at, run, pieces);
    at = run + 1;
  }
  Cover(at, to, pieces);
}

uint32_t CircleOf(uint32_t reader) {
  const auto circle = circleOf.find(reader);
  return circle == circleOf.end() ? 0 : circle->second;
}

/// The runs that a reader of that circle is not pushed, his own among them: those to the other circles. His own alone
/// while the runs are all to all, as most are.
std::span<const size_t> Unread(std::span<const size_t> own, uint32_t circle, std::vector<size_t>& room) {
  if (forAll.circleRuns.empty()) return own;
  room.clear();
  auto mine = own.begin();
  for (const size_t run : forAll.circleRuns) {
    if (forAll.runs[run].circle == circle) continue;
    for (; mine != own.end() && *mine < run; ++mine) room.push_back(*mine);
    if (mine != own.end() && *mine == run) ++mine;
    room.push_back(run);
  }
  room.insert(room.end(), mine, own.end());
  return room;
}

/// The runs that the reader is not pushed: his own, and those to the circles that he does not read.
std::span<const size_t> RunsOf(uint32_t reader) {
  static std::vector<size_t> room;
  const auto own = forAll.runsOf.find(reader);
  return Unread(own == forAll.runsOf.end() ? std::span<const size_t>() : own->second, CircleOf(reader), room);
}

void PushLater(int command, uint32_t sender, uint32_t circle, const std::string& body) {
  if (!forAll.open.empty() && (sender != forAll.openSender || circle != forAll.openCircle)) EndRun();
  forAll.openSender = sender;
  forAll.openCircle = circle;
  ++madeForAll;
  MsgTool::EncodeTo(forAll.open, MsgHeader{.cmd = command, .flow = 0, .responseCode = 0}, body);
}

}  // namespace

void PushToAllOnChatLater(int command, uint32_t sender, const std::string& body) {
  PushLater(command, sender, 0, body);
}

void PushToCircleOnChatLater(int command, uint32_t sender, uint32_t circle, const std::string& body) {
  PushLater(command, sender, circle, body);
}

void ReadCircle(uint32_t userId, uint32_t circle) {
  // What waits goes to the circles as they were given it.
  PayOwed();
  if (circle == 0) {
    circleOf.erase(userId);
  } else {
    circleOf.insert_or_assign(userId, circle);
  }
}

void PushLaterTo(uint32_t reader, uint64_t owedThrough) {
  const auto& chat = signedIn[Service::Chat];
  const auto session = chat.find(reader);
  if (session == chat.end()) return;
  // His own lines said so far he needs not: they stay one run with those that follow, so that the answers to a
  // sender's lines in a turn cost one run, not one for each. Nor does the run under way end for him unless it holds
  // one that he is owed.
  const bool openOwed = forAll.runs.empty() || forAll.runs.back().through < owedThrough;
  if (forAll.openSender != reader && openOwed) EndRun();
  size_t& given = forAll.given[reader];
  // Whole runs, through the one that holds the last that he is owed.
  const auto owedRuns = std::span(forAll.runs).subspan(given);
  const auto last =
      std::ranges::partition_point(owedRuns, [&](const ForAll::Run& run) { return run.through < owedThrough; });
  const size_t to = std::min(forAll.runs.size(), given + static_cast<size_t>(last - owedRuns.begin()) + 1);
  if (to <= given) return;
  std::vector<TcpSocket::Piece> pieces;
  PiecesFor(RunsOf(reader), given, to, pieces);
  given = to;
  Gathering();
  session->second->Gather(pieces);
}

namespace {

void PushToAllNow() {
  EndRun();
  const size_t runs = forAll.runs.size();
  if (runs > 0) {
    ++turns.groups;
    // All the runs, as a reader who said none has them: the same few pieces for each, held once for all readers,
    // since the others have parts of them. Each reader who takes them in one send to each is given those, or his own
    // pieces after them.
    std::vector<TcpSocket::Piece> all;
    Cover(0, runs, all);
    size_t allBytes = 0;
    for (const TcpSocket::Piece& piece : all) {
      allBytes += piece.bytes.size();
      HoldShared(piece);
    }
    const auto group = std::make_shared<ToEach>(ToEach{.pieces = all});
    Gathering();
    std::vector<TcpSocket::Piece> pieces = all;
    std::vector<TcpSocket::EachPart> parts;
    parts.reserve(signedIn[Service::Chat].size());
    const auto bytesOf = [&pieces](size_t from, size_t to) {
      size_t bytes = 0;
      for (size_t at = from; at < to; ++at) bytes += pieces[at].bytes.size();
      return bytes;
    };
    // What a reader who said none and was given none is pushed, the same for all readers of a circle and made once
    // for them: all the runs, but those to the other circles. A circle that has no run in the group has those of
    // readers who read none (circle 0).
    struct Whole {
      uint32_t circle = 0;
      size_t from = 0, to = 0, bytes = 0;
    };
    std::vector<Whole> wholes;
    if (forAll.circleRuns.empty()) wholes.push_back({.circle = 0, .from = 0, .to = all.size(), .bytes = allBytes});
    std::vector<uint32_t> circlesSaid;
    for (const size_t run : forAll.circleRuns) circlesSaid.push_back(forAll.runs[run].circle);
    std::ranges::sort(circlesSaid);
    circlesSaid.erase(std::ranges::unique(circlesSaid).begin(), circlesSaid.end());
    std::vector<size_t> unreadRoom;
    const auto wholeOf = [&](uint32_t circle) -> const Whole& {
      if (forAll.circleRuns.empty()) return wholes.front();
      if (!std::ranges::binary_search(circlesSaid, circle)) circle = 0;
      const auto known = std::ranges::find(wholes, circle, &Whole::circle);
      if (known != wholes.end()) return *known;
      Whole& made = wholes.emplace_back(Whole{.circle = circle, .from = pieces.size()});
      PiecesFor(Unread({}, circle, unreadRoom), 0, runs, pieces);
      made.to = pieces.size();
      made.bytes = bytesOf(made.from, made.to);
      return made;
    };
    // The readers, those given some before and those who said some are each in the order of ids: walked side by side
    // rather than looked up for each reader.
    auto given = forAll.given.begin();
    auto saidBy = forAll.runsOf.begin();
    for (const auto& [userId, session] : signedIn[Service::Chat]) {
      for (; given != forAll.given.end() && given->first < userId; ++given) {
      }
      for (; saidBy != forAll.runsOf.end() && saidBy->first < userId; ++saidBy) {
      }
      const size_t from = given != forAll.given.end() && given->first == userId ? given->second : 0;
      if (from == runs) continue;
      const std::span<const size_t> said =
          saidBy != forAll.runsOf.end() && saidBy->first == userId ? saidBy->second : std::span<const size_t>();
      const uint32_t circle = forAll.circleRuns.empty() ? 0 : CircleOf(userId);
      const bool whole = from == 0 && said.empty();
      const Whole* shared = whole ? &wholeOf(circle) : nullptr;
      // Nothing of the group for him, as for a reader of another country when only a country's lines were said.
      if (shared && shared->from == shared->to) continue;
      const std::span<const size_t> unread = whole ? said : Unread(said, circle, unreadRoom);
      if (!session->TakesToEach()) {
        if (whole) {
          session->Gather(std::span(pieces).subspan(shared->from, shared->to - shared->from));
        } else {
          std::vector<TcpSocket::Piece> own;
          PiecesFor(unread, from, runs, own);
          session->Gather(own);
        }
        continue;
      }
      TcpSocket::EachPart part{.socket = nullptr, .from = 0, .to = 0};
      size_t bytes = 0;
      if (whole) {
        part.from = shared->from;
        part.to = shared->to;
        bytes = shared->bytes;
      } else {
        part.from = pieces.size();
        PiecesFor(unread, from, runs, pieces);
        part.to = pieces.size();
        if (part.from == part.to) continue;
        bytes = bytesOf(part.from, part.to);
      }
      part.socket = session->GiveToEach(group, bytes);
      if (part.socket) parts.push_back(part);
    }
    if (parts.empty()) {
      LetGoToEach(*group);
    } else {
      // Once all have written it, the readers that have not been counted since hold it no more.
      TcpSocket::SendToEach(parts, std::move(pieces), [group] { LetGoToEach(*group); });
    }
  }
  // The room that is being filled goes on with the next group's lines: a reader who does not read holds each room of
  // which he is pushed a part, counted only as that part, and a room begun anew for each group held him a whole room
  // for a line of some hundred bytes: rooms of 256 KiB came to some 80 MB before the lines that he holds reached
  // 256 KiB.
  ForAll next;
  if (!forAll.rooms.empty()) {
    next.rooms.push_back(std::move(forAll.rooms.back()));
    next.filled.push_back(forAll.filled.back());
  }
  forAll = std::move(next);
  madeForAllThrough = madeForAll;
}

}  // namespace

void PushLaterToAll() { turns.longestGroup = std::max(turns.longestGroup, FanOut(PushToAllNow)); }

void Drop(Service service, uint32_t userId) {
  if (userId != 0) {
    const auto& ofService = signedIn[service];
    const auto session = ofService.find(userId);
    if (session == ofService.end()) return;
    const auto keepAlive = session->second->shared_from_this();
    keepAlive->Close();
    return;
  }
  for (const auto& session : std::vector(sessions.begin(), sessions.end())) {
    if (session->Serves(service)) session->Close();
  }
}

bool FramesWait() { return !addressesInTurn.empty() || !newAddresses.empty(); }

void OwePushes(const std::function<void()>& toAll, const std::function<void(uint32_t, uint64_t)>& toOne) {
  ++owedEver;
  if (owed) return;
  owed = toAll;
  owedToOne = toOne;
}

void PayOwed() {
  if (const std::function<void()> work = std::exchange(owed, {})) {
    owedToOne = {};
    work();
  }
}

void SendPushesNow() {
  PayOwed();
  SendGathered();
}

Turns TakeTurns() {
  static std::chrono::nanoseconds sendsDoneBefore{};
  turns.sendsDone = Tcp::SendsDoneTime() - std::exchange(sendsDoneBefore, Tcp::SendsDoneTime());
  const Tcp::ReplyWaits waits = Tcp::TakeReplyWaits();
  turns.replyWrittenP99 = waits.p99;
  turns.replyWrittenLongest = waits.longest;
  return std::exchange(turns, {});
}

void RunChore(const std::function<void()>& chore) {
  const auto since = Clock::now();
  const auto start = ThreadTime();
  chore();
  // The thread runs no longer than the clock goes, so a chore that took no longer by the clock than the longest is not
  // the longest, and the system call that tells the thread's time again is spared: most are looks that find nothing.
  if (Clock::now() - since > turns.longestChore)
    turns.longestChore = std::max(turns.longestChore, ThreadTime() - start);
}

Held TakeHeld() { return {.now = heldByAll, .most = std::exchange(peakHeldByAll, heldByAll)}; }

void SetInspector(std::function<Fault(const MsgData&)> inspector) { inspect = std::move(inspector); }

void SetApplyWatcher(std::function<void(uint32_t, const MsgData&)> watcher) { watchApplied = std::move(watcher); }

void ReleaseWithheld() {
  for (const auto& session : sessions) session->Release();
}

}  // namespace Gateway
