// The serving of turns one after the other, what each costs the server's thread, and the replies of a turn sent
// together.
#include "server/core/gateway/internal.h"

#include <ctime>

namespace Gateway::internal {

/// The time that the server's thread has run, which a busy machine does not stretch as it does the clock's.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void PostTurn() {
  if (std::exchange(turnPosted, true)) return;
  Tcp::Post([] {
    turnPosted = false;
    ServeTurns();
  });
}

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

  /// What the work since the last turn ended took, such as taking in what the sockets' threads have done meanwhile,
  /// which the next turn then does not count.
  std::chrono::nanoseconds Aside() {
    const auto now = Clock::now();
    const auto ran = ThreadTime();
    const auto aside = std::max<std::chrono::nanoseconds>(ran - thread - countedSince, {});
    thread = ran;
    lookedAt = turnBegan = now;
    countedSince = {};
    return aside;
  }
};

/// One turn, of the new address whose turn it is, or of the connection whose turn it is among those of the address
/// whose turn it is in the round, accounted from where the clock of the turns stands; the time by the clock when it
/// ended.
Clock::time_point ServeNextTurn(TurnsClock& clock, std::chrono::nanoseconds aside) {
  Served served = Served::None;
  InTurn address;
  commandServed = 0;
  servedSignedIn = false;
  RepliesTogether([&] { served = ServeTurn(address); });
  ++turnsTaken;
  const auto fannedOut = turns.fanout;
  if (!FramesWait() || Clock::now() - gatheringSince >= kGatheringTime) SendGathered();
  // What the turn took, its replies and the pushes that it sent among it.
  const auto [own, end] = clock.TurnEnds();
  // Its address is charged for its frames and its replies, not for the pushes of others that went with them, nor for
  // what the sockets' threads had done before it, which it counts all the same.
  if (served != Served::None) {
    AfterTurn(std::move(address), std::max<std::chrono::nanoseconds>(own - (turns.fanout - fannedOut), {}), end);
  }
  const auto spent = own + aside;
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
  std::chrono::nanoseconds aside{};
  for (;;) {
    const auto end = ServeNextTurn(clock, std::exchange(aside, {}));
    if (!FramesWait() || Tcp::OthersPosted() || end >= until) break;
    if (end - tookAside < kAsideEvery) continue;
    Tcp::PollAside();
    aside = clock.Aside();
    tookAside = end;
  }
  if (FramesWait()) PostTurn();
}

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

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

}  // namespace Gateway
