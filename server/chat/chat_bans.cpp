#include "server/chat/chat_bans.h"

#include <algorithm>
#include <unordered_map>

#include "base/strings.h"
#include "server.pb.h"
#include "server/core/server_time.h"
#include "server/core/store.h"

namespace ChatBans {
namespace {

/// Of each player known, when the last of his bans that stand ends (0 when none does): kept until his bans are taken
/// for a change. All are forgotten once this many are kept.
constexpr size_t kBansKnown = 4096;
std::unordered_map<uint32_t, int64_t> bannedUntil;

int64_t& Known(uint32_t userId, int64_t until) {
  if (bannedUntil.size() >= kBansKnown && !bannedUntil.contains(userId)) bannedUntil.clear();
  return bannedUntil.insert_or_assign(userId, until).first->second;
}

}  // namespace

bool IsBanned(const User& user) {
  auto known = bannedUntil.find(user.Id());
  if (known != bannedUntil.end()) return known->second > ServerTime::Now();
  int64_t until = 0;
  for (const server::ChatBannedSaveInfo& ban : Store::Read<server::ChatBannedSaveData>(user.Id()).list()) {
    if (!ban.isdelete()) until = std::max<int64_t>(until, ban.endtime());
  }
  return Known(user.Id(), until) > ServerTime::Now();
}

void Know(uint32_t userId, int64_t until) { Known(userId, until); }

void Watch() {
  Store::WatchChanges<server::ChatBannedSaveData>([](const std::string& key) {
    if (const std::optional<uint32_t> id = Strings::Parse<uint32_t>(key)) bannedUntil.erase(*id);
  });
}

}  // namespace ChatBans
