// A connection's frames: read from its socket and taken whole, the wait for their turn, and its socket read on once
// they are served.
#include "server/core/gateway/internal.h"

#include "base/debug.h"
#include "server/core/server_log.h"

namespace Gateway::internal {

namespace {

/// The game's data, which the client asks for once at each launch, after its sign-in: the player's whole saved game,
/// read, brought up to date and written out, the dearest request that it makes.
bool IsGameData(int command) { return command == cmd::GetGameInfo; }

}  // namespace

void Session::Receive() {
  if (std::exchange(receiving_, true)) return;
  socket_.Receive([this](std::error_code error, std::string_view bytes) {
    const auto keepAlive = shared_from_this();
    receiving_ = false;
    if (error || (bytes.empty() && waiting_.empty())) return Close();
    // A peer that has sent all it will, read ahead of the turns of what it sent before: that is served all the
    // same, as it was when the end was read only after it, and the connection closes once it has been.
    if (bytes.empty()) return void(ended_ = true);
    // What has been read since its frames were last all served, headers and all: frames without a body, as
    // heartbeats, count in what it holds only as they wait (`kFrameOverhead`).
    readAhead_ = (waiting_.empty() ? 0 : readAhead_) + bytes.size();
    // Late is late, whether or not the look at its time has come yet on a busy machine: a frame's rest that comes
    // after its time was taken in whole when the server's thread looked at the time only after it had read it.
    if (codec_.UnfinishedBytes() > 0 && frameBy_ <= Clock::now()) return Cut("did not finish its frame");
    // Straight into those that wait, each body made once.
    const size_t waited = waiting_.size();
    const size_t read = codec_.DecodeInto(bytes, waiting_);
    // Served up to the wrong flag, and closed once they have been (`ReadOn`).
    if (codec_.LostSync()) {
      ServerLog::Refused(Debug::Severity::Error, address_, kLostFraming,
                         Format("Closing a connection of {0} whose frames lost their framing", address_));
    }
    if (read > 0) {
      // The frame that follows whole ones has its time from when its socket is read on (`ReadOn`): until all the
      // frames before it have had their turns, its bytes wait unread, for as long as the server takes.
      frameBy_ = Clock::time_point::max();
      owedAtRead_ = owedEver;
      for (size_t frame = waited; frame < waiting_.size(); ++frame)
        waitingBytes_ += waiting_[frame].data.size() + kFrameOverhead;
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

void Session::AwaitTurn() {
  if (!turns_ || std::exchange(inTurn_, true)) return;
  std::deque<std::weak_ptr<Session>>& waiting = turns_->waiting;
  waiting.push_back(weak_from_this());
  if (waiting.size() == 1) AddressWaits(turns_, userId_ != 0 && !IsGameData(waiting_.front().cmd));
  PostTurn();
}

void Session::ReadOn() {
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

std::string Session::FrameTooLong(int command) {
  return Format("began a frame of command {0} longer than the client sends", command);
}

}  // namespace Gateway::internal
