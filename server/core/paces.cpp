#include "server/core/paces.h"

#include <unordered_map>

#include "server/core/server_time.h"

namespace Paces {
namespace {

/// Below this many counts, none is forgotten.
constexpr size_t kFew = 1024;

/// Of each user and kind, the time by which all that he has asked for would have come at its pace: a request is taken
/// while what it costs brings that no further ahead than the most allowed. By one number, a look-up costs a hash.
std::unordered_map<uint64_t, int64_t> due;
size_t nextSweep = kFew;

}  // namespace

bool TakeShare(uint32_t userId, int kind, int64_t costMs, int64_t mostAheadMs) {
  const int64_t now = ServerTime::NowMs();
  // Forgets those who are back at their pace, whenever they have doubled.
  if (due.size() >= nextSweep) {
    std::erase_if(due, [now](const auto& count) { return count.second <= now; });
    nextSweep = std::max(kFew, due.size() * 2);
  }
  int64_t& next = due[uint64_t{userId} << 32 | static_cast<uint32_t>(kind)];
  next = std::max(next, now);
  if (next + costMs - now > mostAheadMs) return false;
  next += costMs;
  return true;
}

bool Take(uint32_t userId, int command, int64_t paceMs, int burst) {
  return TakeShare(userId, command, paceMs, burst * paceMs);
}

}  // namespace Paces
