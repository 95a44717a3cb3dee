// The turns of the addresses: whose connections are served next, the addresses that come new ahead of the round, and
// those held for what their turns cost.
#include "server/core/gateway/internal.h"

namespace Gateway::internal {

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
/// with the new addresses, unless it has asked for dear things one after the other (`kDearFor`). A connection's
/// sign-in, which reads the player's saved game, waits in the round: the thousand players who sign in at once as a
/// server comes back, each from an address of his own, came new and held every frame of the players who had signed in
/// for 0.2 to 0.7 s. So does the game's data that each then asks for, which costs the thread five to ten times a
/// sign-in: on a busy machine it came later than the sign-in's few milliseconds in the round, new, and a heartbeat
/// waited in each pass for those of the players who had asked before it, 28 to 44 ms at the 99th percentile.
void AddressWaits(std::shared_ptr<AddressTurns> turns, bool mayComeNew) {
  const auto now = Clock::now();
  InTurn turn{std::move(turns), turnsTaken, roundTurnsTaken, framesServedNew};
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
      turns.mostWaitedByNew = std::max(turns.mostWaitedByNew, roundTurnsTaken - turn.roundSince);
      turns.mostFramesAheadOfNew = std::max(turns.mostFramesAheadOfNew, framesServedNew - turn.framesSince);
      took = ServeNew(waiting);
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
