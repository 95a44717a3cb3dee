// The turns of the addresses: whose connections are served next, the addresses that come new ahead of the round, and
// those held for what their turns cost.
#include <cmath>
#include <limits>

#include "cmd.pb.h"
#include "server/core/gateway/internal.h"

namespace Gateway::internal {
namespace {

/// What an address's turns cost the server's thread is charged to it, whatever its frames (but heartbeats served
/// ahead of the round, `shareOwed`), and forgotten by half in this time, so that what it owes is about what it has
/// cost in the last seconds: a client that asks for dear things one a second, each within its pace, owes a few of
/// them, and a player who asks for a dear thing now and then owes it only for a few seconds. An address that owes
/// more than a turn's time has its frames wait in the round rather than coming new ahead of it, and the round serves
/// first the addresses that owe least, so that many addresses that ask for dear things at once, each within his pace
/// and of whatever kinds, hold neither an honest heartbeat for more than a turn of them nor an honest player's
/// frames, of their kinds or of others, which cost next to nothing.
constexpr auto kOwedHalfLife = std::chrono::seconds(3);
/// What an address owes, forgotten by half at each `kOwedHalfLife` since it was last looked at, as of now.
double OwedNow(Owed& owed, Clock::time_point now) {
  if (owed.nanoseconds > 0 && now > owed.at) {
    const double halves = std::chrono::duration<double>(now - owed.at) / kOwedHalfLife;
    owed.nanoseconds *= std::exp2(-halves);
  }
  owed.at = std::max(owed.at, now);
  return owed.nanoseconds;
}

/// What each player behind the address owes of what it owes: its players are told apart by their share, so that a
/// hundred players behind a school's address who each ask for something cheap now and then are not all served behind
/// each address that asks for dear things, as their sum would have them. An address's players owe no less each than
/// a player on an address of his own who costs as much as each of them.
double OwedByEach(AddressTurns& address, Clock::time_point now) {
  return OwedNow(address.owed, now) / static_cast<double>(std::max<size_t>(address.players, 1));
}

bool Owes(AddressTurns& address, Clock::time_point now) {
  return OwedByEach(address, now) > static_cast<double>(std::chrono::nanoseconds(kTurnTime).count());
}

/// Below this many addresses gone that still owe, none is forgotten; above, those that owe less than this.
constexpr size_t kFewGone = 1024;
constexpr double kOwedNothing = 1000;  // 1 us
size_t nextGoneSweep = kFewGone;

/// The key of an address in the round: the halvings that what each of its players owes is from a nanosecond, with
/// those of the time since the clock's start, which stays the same while it is forgotten, so that the order of the
/// addresses in the round is that of what their players owe at any moment. One that owes nothing comes before all
/// that owe.
double RoundKey(AddressTurns& address) {
  const auto now = Clock::now();
  const double owed = OwedByEach(address, now);
  if (owed <= 0) return -std::numeric_limits<double>::infinity();
  return std::log2(owed) + std::chrono::duration<double>(now.time_since_epoch()) / kOwedHalfLife;
}

/// The address joins the round, behind those that owe less than it and those that owe as much and joined before.
void JoinRound(InTurn turn) {
  const double key = RoundKey(*turn.address);
  addressesInTurn.emplace(key, std::move(turn));
}

/// A heartbeat costs the same whatever the peer sends: it never waits in the round for what its address owes.
bool IsHeartbeat(int command) { return command == cmd::HeartRequest || command == cmd::ChatHeartEvent; }

/// Whether the session's next frame waits in the round for what its address owes.
bool NextWaitsForWhatItOwes(const Session& session, AddressTurns& address) {
  const MsgData* next = session.NextFrame();
  return next && !IsHeartbeat(next->cmd) && Owes(address, Clock::now());
}

/// What the frames but heartbeats that the pass under way served ahead of the round took by the clock. Once it is a
/// turn's time, the pass leaves the rest of them to the round: addresses that come new at once, each owing nothing,
/// are served ahead of a heartbeat for a turn's time at most, however many they are.
std::chrono::nanoseconds passServedNew{};

/// The share of the turn under way that its address owes: all of a turn in the round, and of a turn ahead of it what
/// its frames but heartbeats took by the clock. A heartbeat served ahead of the round owes nothing: a player's game
/// beats every 30 s, and a watcher that beats every few milliseconds, as the bench's and the tests' honest players do,
/// would owe more than those who ask for dear things, and wait behind them all whenever his game's and chat's beats
/// came together and the second joined the round.
double shareOwed = 1;

}  // namespace

std::shared_ptr<AddressTurns> TurnsOf(const std::string& address) {
  std::weak_ptr<AddressTurns>& known = turnsOfAddress[address];
  std::shared_ptr<AddressTurns> turns = known.lock();
  if (turns) return turns;
  known = turns = std::make_shared<AddressTurns>(AddressTurns{.address = address, .waiting = {}});
  if (const auto gone = owedOfGone.find(address); gone != owedOfGone.end()) {
    turns->owed = gone->second;
    owedOfGone.erase(gone);
  }
  return turns;
}

/// Lets go of a hold of an address's turns, and forgets the address with the last but for what it still owes.
void LetGoOf(std::shared_ptr<AddressTurns> turns) {
  if (!turns || turns.use_count() != 1) return;
  const auto now = Clock::now();
  if (OwedNow(turns->owed, now) >= kOwedNothing) {
    // Forgets those that owe next to nothing, whenever they have doubled.
    if (owedOfGone.size() >= nextGoneSweep) {
      for (auto gone = owedOfGone.begin(); gone != owedOfGone.end();) {
        gone = OwedNow(gone->second, now) < kOwedNothing ? owedOfGone.erase(gone) : std::next(gone);
      }
      nextGoneSweep = std::max(kFewGone, owedOfGone.size() * 2);
    }
    owedOfGone[turns->address] = turns->owed;
  }
  turnsOfAddress.erase(turns->address);
}

/// An address that had nothing waiting has frames: of a connection that has signed in, it is served ahead of the round
/// with the new addresses, unless it owes more than a turn's time for what its turns have cost lately (`Owed`) and its
/// frame is no heartbeat, or it has asked for dear things one after the other (`kDearFor`). A connection's
/// sign-in, which reads the player's saved game, waits in the round: the thousand players who sign in at once as a
/// server comes back, each from an address of his own, came new and held every frame of the players who had signed in
/// for 0.2 to 0.7 s. So does the game's data that each then asks for, which costs the thread five to ten times a
/// sign-in: on a busy machine it came later than the sign-in's few milliseconds in the round, new, and a heartbeat
/// waited in each pass for those of the players who had asked before it, 28 to 44 ms at the 99th percentile.
void AddressWaits(std::shared_ptr<AddressTurns> turns, bool mayComeNew) {
  const auto now = Clock::now();
  InTurn turn{std::move(turns), turnsTaken, roundTurnsTaken, framesServedNew};
  if (const auto first = turn.address->waiting.front().lock(); first && NextWaitsForWhatItOwes(*first, *turn.address)) {
    mayComeNew = false;
  }
  if (turn.address->heldUntil > now) {
    const auto until = turn.address->heldUntil;
    addressesHeld.emplace(until, std::move(turn));
  } else if (mayComeNew && turn.address->newFrom <= now) {
    newAddresses.push_back(std::move(turn));
  } else {
    JoinRound(std::move(turn));
  }
}

/// The held addresses whose time has come join the round; the first of them at once when no other address has frames
/// waiting, so that the server's thread never waits while frames do.
void ReleaseHeld() {
  const auto now = Clock::now();
  while (!addressesHeld.empty() &&
         (addressesHeld.begin()->first <= now || (addressesInTurn.empty() && newAddresses.empty()))) {
    JoinRound(std::move(addressesHeld.begin()->second));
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
/// comes new with a frame on each of hundreds of connections holds a pass no longer than a household does. A frame but
/// a heartbeat of an address that has come to owe more than a turn, or once the pass has served a turn's time of them,
/// is left to the round.
bool ServeNew(AddressTurns& address) {
  std::deque<std::weak_ptr<Session>>& waiting = address.waiting;
  auto now = Clock::now();
  const auto turnEnd = now + kTurnTime;
  bool served = false;
  std::chrono::nanoseconds took{}, owing{};
  for (size_t left = std::min(waiting.size(), kServedWhenNew); left > 0 && now < turnEnd; --left) {
    const std::shared_ptr<Session> session = waiting.front().lock();
    waiting.pop_front();
    if (!session) continue;
    const MsgData* next = session->NextFrame();
    const bool heartbeat = next && IsHeartbeat(next->cmd);
    if (next && !heartbeat && (passServedNew >= kTurnTime || NextWaitsForWhatItOwes(*session, address))) {
      waiting.push_back(session);
      continue;
    }
    served = true;
    ++framesServedNew;
    const bool more = session->TakeTurn(true);
    const auto end = Clock::now();
    took += end - now;
    if (!heartbeat) {
      passServedNew += end - now;
      owing += end - now;
    }
    now = end;
    if (more) waiting.push_back(session);
  }
  shareOwed = took > std::chrono::nanoseconds::zero()
                  ? static_cast<double>(owing.count()) / static_cast<double>(took.count())
                  : 0;
  return served;
}

Served ServeTurn(InTurn& served) {
  while (FramesWait()) {
    ReleaseHeld();
    const bool isNew = NewAddressesNext();
    InTurn turn;
    if (isNew) {
      turn = std::move(newAddresses.front());
      newAddresses.pop_front();
    } else {
      turn = std::move(addressesInTurn.begin()->second);
      addressesInTurn.erase(addressesInTurn.begin());
    }
    turns.mostWaited = std::max(turns.mostWaited, turnsTaken - turn.since);
    std::deque<std::weak_ptr<Session>>& waiting = turn.address->waiting;
    bool took = false;
    if (isNew) {
      --newInPass;
      const uint64_t waitedByNew = roundTurnsTaken - turn.roundSince, framesAhead = framesServedNew - turn.framesSince;
      took = ServeNew(*turn.address);
      if (took) {
        turns.mostWaitedByNew = std::max(turns.mostWaitedByNew, waitedByNew);
        turns.mostFramesAheadOfNew = std::max(turns.mostFramesAheadOfNew, framesAhead);
      }
    } else {
      shareOwed = 1;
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
      JoinRound({std::move(turn.address), turnsTaken + 1, roundTurnsTaken, framesServedNew});
    }
  }
  return Served::None;
}

/// The address served is charged what its turn cost, and waits in the round for its next, held while that is more
/// than the time since.
void AfterTurn(InTurn served, std::chrono::nanoseconds cost, Clock::time_point end) {
  AddressTurns& address = *served.address;
  if (cost > std::chrono::nanoseconds::zero()) {
    OwedNow(address.owed, end);
    address.owed.nanoseconds += static_cast<double>(cost.count()) * shareOwed;
    // Each player behind the address waits as long as his own turns cost, not as those of all of them together.
    const auto each = cost / static_cast<int64_t>(std::max<size_t>(address.players, 1));
    address.heldUntil = std::min(std::max(address.heldUntil, end) + each, end + kLongestHold);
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
    JoinRound(std::move(next));
  }
}

}  // namespace Gateway::internal

namespace Gateway {

using namespace internal;

bool FramesWait() { return !addressesInTurn.empty() || !newAddresses.empty() || !addressesHeld.empty(); }

}  // namespace Gateway
