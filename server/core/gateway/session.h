// A connection's session, whose parts follow a request's way: its opening, looks and closing (connections.cpp), the
// frames that it reads and that wait for their turn (reading.cpp), the requests served in its turn with its sign-in
// (requests.cpp), its replies and the pushes that it sends (sends.cpp), and what it holds (held.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/codec/msg_tool.h"
#include "platform/tcp.h"
#include "server/core/gateway.h"
#include "server/core/gateway/limits.h"
#include "server/core/registry.h"

namespace Gateway::internal {

struct AddressTurns;
struct ToEach;

/// What is asked about every request (`SetInspector`), and told of every outbox message applied (`SetApplyWatcher`).
inline std::function<Fault(const MsgData&)> inspect;
inline std::function<void(uint32_t, const MsgData&)> watchApplied;

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Service service, TcpSocket socket)
      : service_(service), socket_(std::move(socket)), address_(socket_.Remote().value_or(EndPoint{}).address) {
    // Told a while at a time for each address (`ServerLog::Refused`), or a peer that opens connection after
    // connection and sends each a wrong flag writes a line for each.
    codec_.LogLostSync(false);
  }

  // Its opening, looks and closing (connections.cpp).

  /// 0 until the login.
  uint32_t UserOn(Service service) const { return service == service_ ? userId_ : 0; }
  bool IsUserFrom(uint32_t userId, const std::string& address) const;
  bool Serves(Service service) const { return service == service_; }
  const std::string& Address() const { return address_; }
  bool IsSignedIn() const { return userId_ != 0; }
  bool IsOpen() const { return open_; }

  /// Counts it among its address's connections and waits for its login.
  void Open();

  /// What is wrong with it when its time has come to be looked at: empty when nothing is, and then it is looked at
  /// again when its next time comes.
  std::string Overdue(Clock::time_point lookedFor);

  /// Logs why, once a while for each address and kind (the why itself unless it is given), and closes it after the
  /// sessions are walked.
  void Cut(const std::string& why, std::string_view kind = {});

  /// Its peer has gone: it closes after the sessions are walked.
  void Lost();

  void Close();

  // Its frames (reading.cpp).

  void Receive();

  // Its requests (requests.cpp).

  /// Serves the frames that have come for a turn: for 1 ms, or one frame of a connection that has not signed in, which
  /// the client sends its sign-in on and waits for the answer, or of an address that comes new. Whether frames are
  /// left for its next turn; once all have been served, its socket is read on.
  bool TakeTurn(bool oneFrame = false);
  /// The frame to be served next, if one waits.
  const MsgData* NextFrame() const { return waiting_.empty() ? nullptr : &waiting_.front(); }

  // Its sends (sends.cpp).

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

  // What it holds (held.cpp).

  /// What it holds now, as its own limit counts it, which its socket's writes lessen between its counts.
  size_t Held() const { return open_ ? HeldBytes() : 0; }

 private:
  /// Frames made for many that it holds, with their bytes.
  struct SharedHolds {
    std::vector<const void*> owners;
    size_t bytes = 0;
  };

  // Its looks (connections.cpp).

  /// When it must have signed in, or finished its frame, whichever comes first.
  Clock::time_point NextLook() const;

  void LookAgain();

  /// Brings the count of the open connections that have not signed in up to date with this one.
  void CountUnsigned();

  // Its frames (reading.cpp).

  /// Waits for its turn among the connections of its address, and its address for its turn among the others.
  void AwaitTurn();

  /// Once all the frames that have come are served, or while they are fewer than it may read ahead: closes it if its
  /// peer has ended what it sends, cuts it off for what it holds or has begun, or reads on.
  void ReadOn();

  static constexpr std::string_view kFrameTooLong = "frame too long";
  static constexpr std::string_view kLostFraming = "lost its framing";
  static std::string FrameTooLong(int command);

  // Its requests (requests.cpp).

  void Serve(const MsgData& request);

  /// For a command that answers later: the connection may have closed by then.
  LaterAnswer LaterReplyTo(const MsgData& request);

  Answer AnswerTo(const MsgData& request);

  /// The client signs in once on a connection, as soon as it is connected; it asks again only after a refusal.
  Answer SignIn(const MsgData& request);

  /// An account is played in one place at a time.
  void Become(uint32_t userId);

  void SignOut();

  // Its sends (sends.cpp).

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

  // What it holds (held.cpp).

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

  /// The frame under way counts whole as soon as its header has come, so that a peer that announces a frame longer
  /// than the limit is cut off before it has sent it.
  size_t HeldBytes() const { return HeldBytes(UnwrittenToEach()); }
  size_t HeldBytes(const TcpSocket::Written& each) const;

  /// A push may come while the sessions are walked, so the session leaves them later.
  void CutIfOverLimit();

  Service service_;
  TcpSocket socket_;
  /// Whether its socket is open, which only closing it here ends: a line for many asks it of each reader.
  bool open_ = true;
  std::string address_;
  MsgTool codec_;
  uint32_t userId_ = 0;
  bool signedInOnce_ = false;
  /// Whether it counts among the players of its address (`AddressTurns::players`).
  bool countedPlayer_ = false;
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
