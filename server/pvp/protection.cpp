#include "server/pvp/protection.h"

#include <algorithm>

#include "server/core/server_time.h"
#include "server/pvp/opponents.h"
#include "tables/table_data_mgr.h"

namespace Protection {
namespace {

/// When the defender's hold lifts, in milliseconds, as his client keeps it: each push of a raid on him starts its 180 s
/// again, and the push of the end of a raid lifts it, whichever raid it ended.
constexpr char kHeldUntilMs[] = "raid hold until ms";
/// The defenders whom the user has held lately, each with when, in seconds, oldest first.
constexpr char kHeldLately[] = "defenders held lately";
/// When the user's protection ends, in seconds.
constexpr char kProtectedUntil[] = "protected until";

bool HasHeldLately(const User& attacker, const User& defender) {
  const Json& held = attacker.Note(kHeldLately);
  if (!held.IsArray()) return false;
  const int64_t since = ServerTime::Now() - ShieldSeconds();
  return std::ranges::any_of(held.AsArray(), [&](const Json& entry) {
    return entry.AsArray().at(0).AsInt64() == defender.Id() && entry.AsArray().at(1).AsInt64() > since;
  });
}

void NoteHeld(const User& attacker, const User& defender) {
  const int64_t since = ServerTime::Now() - ShieldSeconds();
  Json::Array kept;
  if (const Json& held = attacker.Note(kHeldLately); held.IsArray()) {
    for (const Json& entry : held.AsArray()) {
      if (entry.AsArray().at(1).AsInt64() > since) kept.push_back(entry);
    }
  }
  kept.emplace_back(Json::Array{Json(defender.Id()), Json(ServerTime::Now())});
  attacker.Note(kHeldLately) = Json(std::move(kept));
}

}  // namespace

int64_t ShieldSeconds() {
  const auto& rows = TableDataMgr::GetAllShieldTableData();
  return rows.empty() ? 0 : rows.front()->shieldTime;
}

void HoldBegins(const User& attacker, const User& defender) {
  if (int64_t& protectedUntil = attacker.Number(kProtectedUntil); protectedUntil != 0) protectedUntil = 0;
  // The ladder has no game to hold it, and stands in for everybody whom a match may not draw.
  if (Opponents::IsSeeded(defender)) return;
  defender.Number(kHeldUntilMs) = ServerTime::NowMs() + kHoldMs;
  NoteHeld(attacker, defender);
}

void HoldEnds(const User& defender) {
  if (int64_t& until = defender.Number(kHeldUntilMs); until != 0) until = 0;
}

bool IsHeld(const User& user) { return ServerTime::NowMs() < user.Number(kHeldUntilMs); }

void Protect(const User& defender) {
  int64_t& until = defender.Number(kProtectedUntil);
  until = std::max(until, ServerTime::Now() + ShieldSeconds());
}

bool IsProtected(const User& user) { return ServerTime::Now() < user.Number(kProtectedUntil); }

bool IsFreeFor(const User& attacker, const User& defender) {
  return Opponents::IsSeeded(defender) ||
         (!IsHeld(defender) && !IsProtected(defender) && !HasHeldLately(attacker, defender));
}

}  // namespace Protection
