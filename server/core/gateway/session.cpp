// A connection's session: the frames that it reads and waits to serve, what it holds, its sign-in and its replies.
#include "server/core/gateway/internal.h"

#include "base/debug.h"
#include "net/codec/cmd_util.h"
#include "server/core/accounts.h"
#include "server/core/server_log.h"

namespace Gateway::internal {

namespace {

Service ServiceOf(int command) {
  return command > cmd::ChatBegin && command < cmd::ChatEnd ? Service::Chat : Service::Game;
}

bool IsLogin(int command) { return command == cmd::TokenLoginRequest || command == cmd::ChatLoginEvent; }

bool IsHeartbeat(int command) { return command == cmd::HeartRequest || command == cmd::ChatHeartEvent; }

/// The game's data, which the client asks for once at each launch, after its sign-in: the player's whole saved game,
/// read, brought up to date and written out, the dearest request that it makes.
bool IsGameData(int command) { return command == cmd::GetGameInfo; }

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

}  // namespace

bool Session::IsUserFrom(uint32_t userId, const std::string& address) const {
  return userId != 0 && userId_ == userId && !address.empty() && address_ == address && open_;
}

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

void Session::Send(int command, int flow, const Answer& answer, bool withhold) {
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

void Session::Gather(std::span<const TcpSocket::Piece> frames) {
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

bool Session::TakesToEach() {
  if (!open_ || !repliesHeld_.empty() || !behind_.empty() || !behindOwn_.empty()) return false;
  if (socket_.Failed()) {
    Lost();
    return false;
  }
  SendGathered();
  // What was gathered may have had to wait behind its sends under way, and the push then follows it there.
  return open_ && behind_.empty() && behindOwn_.empty();
}

TcpSocket* Session::GiveToEach(const std::shared_ptr<ToEach>& group, size_t bytes) {
  if (group->holders++ == 0) HoldToEach(*group);
  eachUnwritten_.push_back(group);
  ++eachSends_;
  eachBytes_ += bytes;
  CutIfOverLimit();
  return open_ ? &socket_ : nullptr;
}

void Session::Close() {
  open_ = false;
  CountUnsigned();
  socket_.Close();
  // What a peer that has gone sent before it went is answered to nobody.
  waiting_.clear();
  waitingBytes_ = 0;
  gathered_.clear();
  gatheredBytes_ = 0;
  repliesHeld_.clear();
  behind_ = {};
  behindOwn_ = {};
  behindBytes_ = 0;
  replyBehind_ = false;
  SignOut();
  Uncount();
  if (std::exchange(counted_, false) && --connectionsFrom[address_] == 0) connectionsFrom.erase(address_);
  LetGoOf(std::exchange(turns_, {}));
  sessions.remove(shared_from_this());
}

void Session::Open() {
  ++connectionsFrom[address_];
  counted_ = true;
  CountUnsigned();
  turns_ = TurnsOf(address_);
  LookAgain();
}

std::string Session::Overdue(Clock::time_point lookedFor) {
  if (lookedFor != lookAt_ || !open_) return {};  // another look stands for this one
  lookAt_ = Clock::time_point::max();
  const auto now = Clock::now();
  if (userId_ == 0 && quietUntil_ <= now) return "did not sign in";
  if (userId_ == 0 && signInBy_ <= now) return "did not sign in in time";
  if (codec_.UnfinishedBytes() > 0 && frameBy_ <= now) return "did not finish its frame";
  LookAgain();
  return {};
}

void Session::Cut(const std::string& why, std::string_view kind) {
  if (!open_) return;
  ServerLog::Refused(Debug::Severity::Warning, address_, kind.empty() ? std::string_view(why) : kind,
                     Format("Cut off a connection of {0} that {1}", address_, why));
  open_ = false;
  CountUnsigned();
  socket_.Close();
  Uncount();
  Tcp::Post([self = shared_from_this()] { self->Close(); });
}

void Session::Lost() {
  open_ = false;
  CountUnsigned();
  socket_.Close();
  Uncount();
  Tcp::Post([self = shared_from_this()] { self->Close(); });
}

bool Session::TakeTurn(bool oneFrame) {
  // Read once for each frame: the end of one frame's work is the start of the next's.
  auto now = Clock::now();
  const auto turnEnd = now + kTurnTime;
  while (!waiting_.empty() && open_) {
    const MsgData request = std::move(waiting_.front());
    waiting_.pop_front();
    waitingBytes_ -= request.data.size() + kFrameOverhead;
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

Clock::time_point Session::NextLook() const {
  Clock::time_point next = Clock::time_point::max();
  if (userId_ == 0) next = std::min({next, quietUntil_, signInBy_});
  if (codec_.UnfinishedBytes() > 0) next = std::min(next, frameBy_);
  return next;
}

void Session::LookAgain() {
  const Clock::time_point next = NextLook();
  if (next >= lookAt_ || !open_) return;
  lookAt_ = next;
  lookAgain.emplace(next, weak_from_this());
}

std::string Session::FrameTooLong(int command) {
  return Format("began a frame of command {0} longer than the client sends", command);
}

void Session::Recount(const TcpSocket::Written& each) {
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

void Session::Uncount() {
  heldByAll -= heldCounted_;
  heldCounted_ = 0;
  for (const void* owner : std::exchange(sharedGathered_, {}).owners) LetGoShared(owner);
  for (const void* owner : std::exchange(sharedBehind_, {}).owners) LetGoShared(owner);
  for (const SharedHolds& sent : std::exchange(sharedUnsent_, {})) {
    for (const void* owner : sent.owners) LetGoShared(owner);
  }
  sharedUnsentBytes_ = 0;
  LetGoWritten(0);
}

void Session::LetGoWritten(uint64_t unwritten) {
  for (; eachUnwritten_.size() > unwritten; eachUnwritten_.pop_front()) {
    if (--eachUnwritten_.front()->holders == 0) LetGoToEach(*eachUnwritten_.front());
  }
}

size_t Session::SharedBytes(const TcpSocket::Written& each) const {
  return sharedGathered_.bytes + sharedBehind_.bytes + sharedUnsentBytes_ + each.bytes;
}

TcpSocket::Written Session::UnwrittenToEach() const {
  if (!open_) return {};
  const TcpSocket::Written written = socket_.EachWritten();
  return {.sends = eachSends_ - written.sends, .bytes = eachBytes_ - written.bytes};
}

void Session::Transmit(std::string frames, bool reply) {
  std::vector<TcpSocket::Piece> pieces = std::exchange(gathered_, {});
  const size_t bytes = std::exchange(gatheredBytes_, 0) + frames.size();
  if ((pieces.empty() && frames.empty()) || !open_) return;
  SharedHolds shared = std::exchange(sharedGathered_, {});
  if (sendsUnderWay_ >= kSendsUnderWay || !behind_.empty() || !behindOwn_.empty()) {
    WaitBehind(std::move(pieces), bytes - frames.size(), std::move(frames), std::move(shared), reply);
  } else {
    if (!frames.empty()) pieces.push_back(std::make_shared<const std::string>(std::move(frames)));
    Dispatch(std::move(pieces), bytes, std::move(shared), reply);
  }
  CutIfOverLimit();
}

void Session::Dispatch(std::vector<TcpSocket::Piece> pieces, size_t bytes, SharedHolds shared, bool reply) {
  const size_t cost = bytes + kSendOverhead;
  unsentBytes_ += cost;
  ++sendsUnderWay_;
  const bool shares = !shared.owners.empty();
  if (shares) {
    sharedUnsentBytes_ += shared.bytes;
    sharedUnsent_.push_back(std::move(shared));
  }
  auto sent = [this, cost, shares](std::error_code error) {
    unsentBytes_ -= cost;
    --sendsUnderWay_;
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
    // Cut off, it counts for nothing and sends nothing more.
    if (!open_) return;
    if (!behind_.empty() || !behindOwn_.empty()) return SendBehind();
    Recount();
  };
  if (reply) {
    socket_.SendAhead(std::move(pieces), std::move(sent));
  } else {
    socket_.Send(std::move(pieces), std::move(sent));
  }
}

void Session::WaitBehind(std::vector<TcpSocket::Piece> pieces, size_t bytes, std::string frames, SharedHolds shared,
                         bool reply) {
  if (!pieces.empty()) {
    EndOwnBehind();
    std::ranges::move(pieces, std::back_inserter(behind_));
    behindBytes_ += bytes;
  }
  sharedBehind_.owners.insert(sharedBehind_.owners.end(), shared.owners.begin(), shared.owners.end());
  sharedBehind_.bytes += shared.bytes;
  replyBehind_ = replyBehind_ || reply;
  if (frames.empty()) return;
  if (behindOwn_.size() + frames.size() > kBehindPieceBytes) EndOwnBehind();
  const size_t needed = behindOwn_.size() + frames.size();
  // Doubled as it fills, up to the longest piece: a few frames take little room, and a long piece is copied a few
  // times as it grows.
  if (behindOwn_.capacity() < needed) behindOwn_.reserve(std::max(needed, std::min(2 * needed, kBehindPieceBytes)));
  behindOwn_ += frames;
}

void Session::EndOwnBehind() {
  if (behindOwn_.empty()) return;
  behindBytes_ += behindOwn_.capacity();
  behind_.push_back(std::make_shared<const std::string>(std::exchange(behindOwn_, {})));
}

void Session::SendBehind() {
  EndOwnBehind();
  const size_t bytes = BehindBytes();
  behindBytes_ = 0;
  Dispatch(std::exchange(behind_, {}), bytes, std::exchange(sharedBehind_, {}), std::exchange(replyBehind_, false));
  CutIfOverLimit();
}

size_t Session::HeldBytes(const TcpSocket::Written& each) const {
  return codec_.AnnouncedBytes() + waitingBytes_ + unsentBytes_ + BehindBytes() + withheld_.size() + gatheredBytes_ +
         repliesHeld_.size() + each.bytes + each.sends * kSendOverhead;
}

void Session::CutIfOverLimit() {
  const TcpSocket::Written each = UnwrittenToEach();
  if (const size_t held = HeldBytes(each); held > MostHeldBytes()) {
    return Cut(Format("held {0} bytes", held), "held too much");
  }
  Recount(each);
}

void Session::Serve(const MsgData& request) {
  commandServed = request.cmd;
  servedSignedIn = userId_ != 0;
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

LaterAnswer Session::LaterReplyTo(const MsgData& request) {
  return [session = weak_from_this(), command = request.cmd, flow = request.flow](int code, const std::string& body) {
    if (const auto open = session.lock())
      open->Send(CmdUtil::ReplyOf(command).value_or(cmd::LinkError), flow, {code, body});
  };
}

Answer Session::AnswerTo(const MsgData& request) {
  if (ServiceOf(request.cmd) != service_) return {network::StatusRequestError};
  if (IsLogin(request.cmd)) return SignIn(request);
  if (userId_ == 0) return {IsHeartbeat(request.cmd) ? network::StatusSuccess : network::StatusNotLogin};
  const LaterAnswers replies([&] { return LaterReplyTo(request); });
  const Answer answer = Attempt([&] { return Apply(User(userId_), request); }, false);
  if (request.cmd == cmd::LogoutRequest) SignOut();
  return answer;
}

Answer Session::SignIn(const MsgData& request) {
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

void Session::Become(uint32_t userId) {
  SignOut();
  Drop(service_, userId);
  userId_ = userId;
  CountUnsigned();
  signedInOnce_ = true;
  signedIn[service_][userId] = this;
  if (service_ == Service::Game) Store::Transact([&] { Accounts::StartOnlineTime(User(userId)); });
}

void Session::SignOut() {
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

void Session::CountUnsigned() {
  const bool isUnsigned = counted_ && open_ && userId_ == 0;
  if (std::exchange(countedUnsigned_, isUnsigned) == isUnsigned) return;
  if (isUnsigned) {
    ++unsignedOpen;
  } else {
    --unsignedOpen;
  }
}

}  // namespace Gateway::internal
