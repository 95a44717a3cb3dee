// The requests of a connection served in its turn: the checks of each frame, its answer, and the sign-in and
// sign-out.
#include "server/core/gateway/internal.h"

#include "base/debug.h"
#include "net/codec/cmd_util.h"
#include "server/core/accounts.h"
#include "server/core/server_log.h"

namespace Gateway::internal {

namespace {

// Both bounds are exclusive, so ChatBegin and ChatEnd themselves, like every command outside them,
// count as the game's.
Service ServiceOf(int command) {
  return command > cmd::ChatBegin && command < cmd::ChatEnd ? Service::Chat : Service::Game;
}

bool IsLogin(int command) { return command == cmd::TokenLoginRequest || command == cmd::ChatLoginEvent; }

bool IsHeartbeat(int command) { return command == cmd::HeartRequest || command == cmd::ChatHeartEvent; }

// A template because the two services' sign-in messages are separate types that share the
// accessors token() and userid().
template <class Login>
User Authenticate(const std::string& body) {
  const auto login = ParseOrRefuse<Login>(body);
  return Accounts::Authenticate(login.token(), login.userid());
}

/// An even flow is an outbox message: it is applied once and in order, and its flow is saved with its change.
std::string Apply(User user, const MsgData& request) {
  // An odd flow runs each time it comes, and neither reads nor moves the saved index.
  if (request.flow % 2 != 0) return RunCommand(user, request.cmd, request.data);
  // With a saved index of 4, flow 4 or lower runs nothing and gives an empty reply, flow 6 runs
  // and becomes the saved index, and flow 8 is refused, since 8 - 2 is not 4.
  const int saveIndex = user.GameFieldToRead(data::GameData::kSaveIndexFieldNumber).saveindex();
  if (request.flow <= saveIndex) return {};
  Require(request.flow - 2 == saveIndex, network::StatusSaveIndexError);
  std::string reply = RunCommand(user, request.cmd, request.data);
  user.SetSaveIndex(request.flow);
  // Told only once the change is committed, and never of a repeat, which has returned above. The
  // id and request are copied, as the callback runs after this call.
  if (watchApplied) Store::AfterCommit([id = user.Id(), request] { watchApplied(id, request); });
  return reply;
}

}  // namespace

// Serves waiting frames in order until none is left, the connection closes or the turn is used up.
// True means that frames still wait and inTurn_ stays set, so the session needs another turn;
// false means that its turn is over.
bool Session::TakeTurn(bool oneFrame) {
  // Read once for each frame: the end of one frame's work is the start of the next's.
  auto now = Clock::now();
  const auto turnEnd = now + kTurnTime;
  while (!waiting_.empty() && open_) {
    const MsgData request = std::move(waiting_.front());
    waiting_.pop_front();
    // Takes off exactly what Receive added for this frame; the two sums must stay alike, or
    // waitingBytes_ drifts.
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
    // Before sign-in a connection gets one frame a turn, whatever the caller asked for.
    if (oneFrame || userId_ == 0) return true;
    // Looked at only after a frame is served, so each turn serves at least one, and a slow one may
    // run past turnEnd.
    if ((now = Clock::now()) >= turnEnd) return true;
  }
  // Cleared before the socket is read on: AwaitTurn does nothing while it is set, so frames read
  // next would never be queued.
  inTurn_ = false;
  if (open_) ReadOn();
  return false;
}

void Session::Serve(const MsgData& request) {
  commandServed = request.cmd;
  servedSignedIn = userId_ != 0;
  using enum Fault::Kind;
  const Fault fault = inspect ? inspect(request) : Fault{};
  if (fault.kind == Ignore) return;
  // A rejected request never runs and is answered with the fault's code. A withheld one does run,
  // and only its answer is kept back, in Send.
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

// Holds the session weakly, so an answer that comes after the session is gone is dropped. Command
// and flow are copied because the request may not last until then.
LaterAnswer Session::LaterReplyTo(const MsgData& request) {
  return [session = weak_from_this(), command = request.cmd, flow = request.flow](int code, const std::string& body) {
    if (const auto open = session.lock())
      open->Send(CmdUtil::ReplyOf(command).value_or(cmd::LinkError), flow, {code, body});
  };
}

// The order matters: a sign-in meant for the other service is refused before IsLogin sees it, and
// a heartbeat before sign-in succeeds without running a command.
Answer Session::AnswerTo(const MsgData& request) {
  if (ServiceOf(request.cmd) != service_) return {network::StatusRequestError};
  if (IsLogin(request.cmd)) return SignIn(request);
  if (userId_ == 0) return {IsHeartbeat(request.cmd) ? network::StatusSuccess : network::StatusNotLogin};
  const LaterAnswers replies([&] { return LaterReplyTo(request); });
  const Answer answer = Attempt([&] { return Apply(User(userId_), request); }, false);
  // Only after Apply, which needs userId_ still set; it happens whatever code the answer has.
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
        // Waits for the commit, so a sign-in whose command fails leaves the connection signed in
        // as nobody.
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
  if (service_ != Service::Game) return;
  if (turns_) {
    ++turns_->players;
    countedPlayer_ = true;
  }
  std::string name;
  Store::Transact([&] {
    const User user(userId);
    Accounts::StartOnlineTime(user);
    name = user.BaseToRead().nickname();
  });
  ServerLog::Tell(userId, "signed in",
                  Format("Player {0} {1} of {2} signed in", userId, ServerLog::Quoted(name), address_));
}

void Session::SignOut() {
  if (userId_ != 0) {
    const std::vector<UserHook>& hooks =
        service_ == Service::Game ? Registry::Get().offline : Registry::Get().chatOffline;
    std::string name;
    Attempt([this, &hooks, &name, user = User(userId_)]() mutable {
      if (service_ == Service::Game) {
        Accounts::CountOnlineTime(user);
        user.Base().set_offlinetime(ServerTime::Now());
        name = user.BaseToRead().nickname();
      }
      for (const UserHook& hook : hooks) hook(user);
      return std::string();
    });
    std::map<uint32_t, Session*>& ofService = signedIn[service_];
    // The entry may by now belong to a newer connection of the same player, which must stay
    // listed.
    if (const auto entry = ofService.find(userId_); entry != ofService.end() && entry->second == this) {
      ofService.erase(entry);
    }
    if (service_ == Service::Game) {
      ServerLog::Tell(userId_, "left",
                      Format("Player {0} {1} of {2} left", userId_, ServerLog::Quoted(name), address_));
    }
  }
  // The flag makes each player counted in Become come off the count once, however often this is
  // called.
  if (std::exchange(countedPlayer_, false) && turns_) --turns_->players;
  // After a logout the connection has its time to sign in again.
  if (std::exchange(userId_, 0) != 0) {
    quietUntil_ = Clock::now() + QuietTime();
    signInBy_ = Clock::now() + SignInTime();
  }
  CountUnsigned();
  LookAgain();
}

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

// An empty function turns inspection off: Serve then treats each request as having no fault.
void SetInspector(std::function<Fault(const MsgData&)> inspector) { inspect = std::move(inspector); }

void SetApplyWatcher(std::function<void(uint32_t, const MsgData&)> watcher) { watchApplied = std::move(watcher); }

}  // namespace Gateway
