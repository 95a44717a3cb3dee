// The turns of the addresses: whose connections are served next, the addresses that come new ahead of the round.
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

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

bool FramesWait() { return !addressesInTurn.empty() || !newAddresses.empty(); }

}  // namespace Gateway
