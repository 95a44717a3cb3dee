// The turns of the addresses: whose connections are served next, the addresses that come new ahead of the round, and
// those held for what their turns cost.
#include <bit>

#include "cmd.pb.h"
#include "server/core/gateway/internal.h"

namespace Gateway::internal {
namespace {

/// A frame's kind: its command and the order of its length, so that a merge of thousands of entries is not the kind
/// of a player's merge of three.
uint64_t KindOf(const MsgData& frame) {
  return uint64_t{static_cast<uint32_t>(frame.cmd)} << 8 | std::bit_width(frame.data.size());
}

/// What the frames served ahead of the round cost is charged to their kind (the command and the order of the length)
/// together, whichever addresses send them, and paid back at this share of what the turns of all cost the thread
/// since, which a busy machine does not stretch: while a kind owes more than a turn's time, its frames wait in the
/// round from every address. Many addresses that ask for one dear
/// thing at once, each within his pace, so hold an honest heartbeat for a turn or so, as one address does, and not for
/// all of them; what the players of a crowd send, spread over time, owes nothing for long.
constexpr int kKindShare = 20;

/// What the turns have cost the server's thread since it started.
std::chrono::nanoseconds turnsCost{};

/// What a kind owes for its frames served ahead of the round, as of what the turns had cost when it was last charged
/// or looked at.
struct Owed {
  std::chrono::nanoseconds time{}, at{};
};
std::unordered_map<uint64_t, Owed> owedByKind;
/// Below this many kinds, none is forgotten.
constexpr size_t kFewKinds = 1024;
size_t nextSweep = kFewKinds;

/// What the kind owes now, having paid its share of the turns since.
std::chrono::nanoseconds OwedNow(Owed& owed) {
  owed.time = std::max<std::chrono::nanoseconds>(owed.time - (turnsCost - owed.at) / kKindShare, {});
  owed.at = turnsCost;
  return owed.time;
}

bool IsDear(const MsgData& frame) {
  const auto found = owedByKind.find(KindOf(frame));
  return found != owedByKind.end() && OwedNow(found->second) > kTurnTime;
}

/// Whether the session's next frame is of a dear kind, and so waits in the round.
bool NextIsDear(const Session& session) {
  const MsgData* next = session.NextFrame();
  return next && IsDear(*next);
}

/// A heartbeat costs the same whatever the peer sends, and one that the system held the thread off in took long by
/// the clock: it owes nothing.
bool IsHeartbeat(int command) { return command == cmd::HeartRequest || command == cmd::ChatHeartEvent; }

/// The kinds of the frames that the turn under way served ahead of the round, but heartbeats, and what each took by the
/// clock.
std::vector<std::pair<uint64_t, std::chrono::nanoseconds>> servedNew;

/// What the frames but heartbeats that the pass under way served ahead of the round took by the clock. Once it is a
/// turn's time, the pass leaves the rest of them to the round: a frame padded to each order of length is of a kind of
/// its own, and nine addresses that each sent the cards of 200 in a kind of their own, in step, were all served ahead
/// of a heartbeat.
std::chrono::nanoseconds passServedNew{};

/// Whether the frame waits in the round rather than being served ahead of it in the pass under way.
bool LeftToTheRound(const MsgData& frame) {
  return !IsHeartbeat(frame.cmd) && (passServedNew >= kTurnTime || IsDear(frame));
}

/// Charges the kinds of the frames that the turn served ahead of the round what the turn cost the thread, each the
/// share that it took by the clock: a frame's replies are sent at the turn's end, and a frame that the system held the
/// thread off in took longer by the clock than it cost.
void ChargeKinds(std::chrono::nanoseconds cost) {
  turnsCost += std::max<std::chrono::nanoseconds>(cost, {});
  std::chrono::nanoseconds took{};
  for (const auto& [kind, time] : servedNew) took += time;
  if (took <= std::chrono::nanoseconds::zero() || cost <= std::chrono::nanoseconds::zero()) return;
  // Forgets the kinds that owe nothing, whenever they have doubled.
  if (owedByKind.size() >= nextSweep) {
    for (auto kind = owedByKind.begin(); kind != owedByKind.end();) {
      kind = OwedNow(kind->second) == std::chrono::nanoseconds{} ? owedByKind.erase(kind) : std::next(kind);
    }
    nextSweep = std::max(kFewKinds, owedByKind.size() * 2);
  }
  const double share = static_cast<double>(cost.count()) / static_cast<double>(took.count());
  for (const auto& [kind, time] : servedNew) {
    Owed& owed = owedByKind[kind];
    OwedNow(owed);
    owed.time += std::chrono::nanoseconds(static_cast<int64_t>(static_cast<double>(time.count()) * share));
  }
}

}  // namespace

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

/// An address that had nothing waiting has frames: of a connection that has signed in, it is served ahead of the round
/// with the new addresses, unless it has asked for dear things one after the other (`kDearFor`) or its frame is of a
/// kind that owes more than a turn (`kKindShare`). A connection's
/// sign-in, which reads the player's saved game, waits in the round: the thousand players who sign in at once as a
/// server comes back, each from an address of his own, came new and held every frame of the players who had signed in
/// for 0.2 to 0.7 s. So does the game's data that each then asks for, which costs the thread five to ten times a
/// sign-in: on a busy machine it came later than the sign-in's few milliseconds in the round, new, and a heartbeat
/// waited in each pass for those of the players who had asked before it, 28 to 44 ms at the 99th percentile.
void AddressWaits(std::shared_ptr<AddressTurns> turns, bool mayComeNew) {
  const auto now = Clock::now();
  InTurn turn{std::move(turns), turnsTaken, roundTurnsTaken, framesServedNew};
  if (const auto first = turn.address->waiting.front().lock(); first && NextIsDear(*first)) mayComeNew = false;
  if (turn.address->heldUntil > now) {
    const auto until = turn.address->heldUntil;
    addressesHeld.emplace(until, std::move(turn));
  } else if (mayComeNew && turn.address->newFrom <= now) {
    newAddresses.push_back(std::move(turn));
  } else {
    addressesInTurn.push_back(std::move(turn));
  }
}

/// The held addresses whose time has come join the round's end; the first of them at once when no other address has
/// frames waiting, so that the server's thread never waits while frames do.
void ReleaseHeld() {
  const auto now = Clock::now();
  while (!addressesHeld.empty() &&
         (addressesHeld.begin()->first <= now || (addressesInTurn.empty() && newAddresses.empty()))) {
    addressesInTurn.push_back(std::move(addressesHeld.begin()->second));
    addressesHeld.erase(addressesHeld.begin());
  }
}

/// Whether the next turn goes to the new addresses: to those of the pass under way, or to a new pass once the round
/// has had what it is owed.
bool NewAddressesNext() {
  if (newInPass > 0) return true;
  if (newAddresses.empty() || (roundOwed > std::chrono::nanoseconds::zero() && !addressesInTurn.empty())) return false;
  newInPass = newAddresses.size();
  roundOwed = passServedNew = {};
  return true;
}

/// A frame of each of the first connections of a new address that have frames waiting, as many as a household's
/// devices hold, within a turn's time: a player's two, on game and chat, are served together, and an address that
/// comes new with a frame on each of hundreds of connections holds a pass no longer than a household does. A frame of
/// a dear kind, or any but a heartbeat once the pass has served a turn's time of them, is left to the round, and each
/// kind is charged what its frames took.
bool ServeNew(std::deque<std::weak_ptr<Session>>& waiting) {
  auto now = Clock::now();
  const auto turnEnd = now + kTurnTime;
  servedNew.clear();
  bool served = false;
  for (size_t left = std::min(waiting.size(), kServedWhenNew); left > 0 && now < turnEnd; --left) {
    const std::shared_ptr<Session> session = waiting.front().lock();
    waiting.pop_front();
    if (!session) continue;
    const MsgData* next = session->NextFrame();
    if (next && LeftToTheRound(*next)) {
      waiting.push_back(session);
      continue;
    }
    const uint64_t kind = next && !IsHeartbeat(next->cmd) ? KindOf(*next) : 0;
    served = true;
    ++framesServedNew;
    const bool more = session->TakeTurn(true);
    const auto end = Clock::now();
    if (kind != 0) {
      servedNew.emplace_back(kind, end - now);
      passServedNew += end - now;
    }
    now = end;
    if (more) waiting.push_back(session);
  }
  return served;
}

Served ServeTurn(InTurn& served) {
  while (FramesWait()) {
    ReleaseHeld();
    const bool isNew = NewAddressesNext();
    std::deque<InTurn>& queue = isNew ? newAddresses : addressesInTurn;
    InTurn turn = std::move(queue.front());
    queue.pop_front();
    turns.mostWaited = std::max(turns.mostWaited, turnsTaken - turn.since);
    std::deque<std::weak_ptr<Session>>& waiting = turn.address->waiting;
    bool took = false;
    if (isNew) {
      --newInPass;
      const uint64_t waitedByNew = roundTurnsTaken - turn.roundSince, framesAhead = framesServedNew - turn.framesSince;
      took = ServeNew(waiting);
      if (took) {
        turns.mostWaitedByNew = std::max(turns.mostWaitedByNew, waitedByNew);
        turns.mostFramesAheadOfNew = std::max(turns.mostFramesAheadOfNew, framesAhead);
      }
    } else {
      const std::shared_ptr<Session> session = waiting.front().lock();
      waiting.pop_front();
      if (session && session->TakeTurn()) waiting.push_back(session);
      took = session != nullptr;
    }
    if (took) {
      served = std::move(turn);
      return isNew ? Served::New : Served::Round;
    }
    if (waiting.empty()) {
      LetGoOf(std::move(turn.address));
    } else {
      addressesInTurn.push_back({std::move(turn.address), turnsTaken + 1, roundTurnsTaken, framesServedNew});
    }
  }
  return Served::None;
}

/// The address served is charged what its turn cost, and waits in the round for its next, held while that is more
/// than the time since.
void AfterTurn(InTurn served, std::chrono::nanoseconds cost, Clock::time_point end) {
  AddressTurns& address = *served.address;
  ChargeKinds(cost);
  servedNew.clear();
  if (cost > std::chrono::nanoseconds::zero()) {
    address.heldUntil = std::min(std::max(address.heldUntil, end) + cost, end + kLongestHold);
    if (!servedSignedIn) {
      address.newFrom =
          std::max(address.newFrom, end + std::min<std::chrono::nanoseconds>(kAfterSignIn * cost, kLongestHold));
    } else if (cost >= kTurnTime) {
      if (end - address.dearAt < kDearFor) address.newFrom = end + kDearFor;
      address.dearAt = end;
    }
  }
  if (address.waiting.empty()) return LetGoOf(std::move(served.address));
  InTurn next{std::move(served.address), turnsTaken, roundTurnsTaken, framesServedNew};
  if (address.heldUntil > end) {
    addressesHeld.emplace(address.heldUntil, std::move(next));
  } else {
    addressesInTurn.push_back(std::move(next));
  }
}

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

bool FramesWait() { return !addressesInTurn.empty() || !newAddresses.empty() || !addressesHeld.empty(); }

}  // namespace Gateway
