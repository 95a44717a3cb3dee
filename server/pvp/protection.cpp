#include "server/pvp/protection.h"

#include <algorithm>

#include "server/core/records.pb.h"
#include "server/core/server_time.h"
#include "server/feature.h"
#include "server/pvp/fights.h"
#include "server/pvp/opponents.h"
#include "server/pvp/raids.h"
#include "tables/table_data_mgr.h"

namespace Protection {
namespace {

/// When the defender's hold lifts, in milliseconds, as his client keeps it: each push of a raid on him starts its 180 s
/// again, and the push of the end of a raid lifts it, whichever raid it ended.
constexpr char kHeldUntilMs[] = "raid hold until ms";
/// The defenders whom the user has held lately, each with when, in seconds, oldest first.
constexpr char kHeldLately[] = "defenders held lately";
/// When the user's protection or rest ends, in seconds.
constexpr char kProtectedUntil[] = "protected until";
/// The attacker whose raid on the user has landed a unit and is not settled yet; 0 when there is none.
constexpr char kRaidedBy[] = "raided by";
/// How many raids' first units have held the user.
constexpr char kHolds[] = "raid holds";
/// One more than the holds of the defender of the user's open look when it was drawn; 0 for a look that a server
/// before this one drew.
constexpr char kLookDrawnAtHold[] = "look drawn at hold";

/// The attacker whose look keeps the user out of the others' ranked matches, and until when, in milliseconds; and
/// from when another look may keep him.
constexpr char kKeptBy[] = "look keeps";
constexpr char kKeptUntilMs[] = "look keeps until ms";
constexpr char kKeepableFromMs[] = "look may keep from ms";

/// Those out of reach, by the trophies that they held when they went out of it, each above the second when he is in
/// reach again: a match that walks the players by their trophies passes over them without reading them.
constexpr char kOutOfReachByTrophies[] = "out of reach by trophies";
/// The same by the second of return, at which each is looked at again.
constexpr char kOutOfReachByReturn[] = "out of reach by return";
/// The seconds of return lie below it in the first index.
constexpr int64_t kSecondsSpan = int64_t{1} << 32;
/// The return of one on whom a raid is not settled yet.
constexpr int64_t kUntilSettled = kSecondsSpan - 1;
/// The most looked at again in one tick.
constexpr size_t kMostReturnedAtOnce = 64;

using Reach = server::RaidReachSaveData;

/// A raid on him has landed a unit and is not settled yet.
bool IsRaided(const User& user) {
  const int64_t raider = user.Number(kRaidedBy);
  if (raider == 0) return false;
  // Read from the raid itself, which its settlement closes.
  const network::ReconnectResponse& raid = Fights::Read(User(static_cast<uint32_t>(raider)));
  return raid.defender().userid() == user.Id() && Raids::HasDeployed(raid);
}

/// Notes whether he is out of reach now, and until when, where the indexes find him.
void Refresh(const User& user) {
  if (Opponents::IsSeeded(user)) return;
  constexpr int64_t kMsPerSecond = 1000;
  int64_t backAt = 0;
  if (IsRaided(user)) {
    backAt = kUntilSettled;
  } else {
    if (const int64_t heldUntilMs = user.Number(kHeldUntilMs); heldUntilMs > ServerTime::NowMs()) {
      backAt = (heldUntilMs + kMsPerSecond - 1) / kMsPerSecond;
    }
    if (const int64_t protectedUntil = user.Number(kProtectedUntil); protectedUntil > ServerTime::Now()) {
      backAt = std::max(backAt, protectedUntil);
    }
  }
  const Reach& kept = Store::Read<Reach>(user.Id());
  const int64_t trophies = user.Amount(data::VariablePVPPoints);
  if (kept.backat() == backAt && (backAt == 0 || kept.trophies() == trophies)) return;
  Reach& reach = user.Record<Reach>();
  if (backAt == 0) return reach.Clear();
  reach.set_trophies(trophies);
  reach.set_backat(backAt);
}

/// Those whose return has come are looked at again, so that the indexes hold few who are in reach.
void LookAtThoseReturned() {
  std::vector<uint32_t> returned;
  Store::Walk(kOutOfReachByReturn, int64_t{0}, true, [&](const std::string& key, const Store::Value& backAt) {
    if (returned.size() >= kMostReturnedAtOnce || std::get<int64_t>(backAt) > ServerTime::Now()) return false;
    returned.push_back(static_cast<uint32_t>(std::stoul(key)));
    return true;
  });
  for (const uint32_t id : returned) Refresh(User(id));
}

/// Another's look keeps him: it is still open on him, with nothing landed, and its time is not over.
bool IsKeptFrom(const User& attacker, const User& defender) {
  const int64_t looker = defender.Number(kKeptBy);
  if (looker == 0 || looker == attacker.Id() || ServerTime::NowMs() >= defender.Number(kKeptUntilMs)) return false;
  const network::ReconnectResponse& look = Fights::Read(User(static_cast<uint32_t>(looker)));
  return look.defender().userid() == defender.Id() && !Raids::HasDeployed(look);
}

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
  Refresh(attacker);
  // The ladder has no game to hold it, and stands in for everybody whom a match may not draw.
  if (Opponents::IsSeeded(defender)) return;
  defender.Number(kHeldUntilMs) = ServerTime::NowMs() + kHoldMs;
  ++defender.Number(kHolds);
  defender.Number(kRaidedBy) = attacker.Id();
  NoteHeld(attacker, defender);
  Refresh(defender);
}

void RaidSettled(const User& attacker, const User& defender, bool won, int64_t battleEnded) {
  if (int64_t& until = defender.Number(kHeldUntilMs); until != 0) until = 0;
  if (int64_t& raider = defender.Number(kRaidedBy); raider == attacker.Id()) raider = 0;
  if (Opponents::IsSeeded(defender)) return;
  int64_t& until = defender.Number(kProtectedUntil);
  until = std::max({until, ServerTime::Now() + kRestSeconds, won ? battleEnded + ShieldSeconds() : 0});
  Refresh(defender);
}

bool IsHeld(const User& user) { return ServerTime::NowMs() < user.Number(kHeldUntilMs) || IsRaided(user); }

bool IsProtected(const User& user) { return ServerTime::Now() < user.Number(kProtectedUntil); }

bool IsFreeFor(const User& attacker, const User& defender) {
  return IsOpenToRevenge(defender) &&
         (Opponents::IsSeeded(defender) || (!IsKeptFrom(attacker, defender) && !HasHeldLately(attacker, defender)));
}

bool IsOpenToRevenge(const User& defender) {
  return Opponents::IsSeeded(defender) || (!IsHeld(defender) && !IsProtected(defender));
}

void LookDrawn(const User& attacker, const User& defender) {
  attacker.Number(kLookDrawnAtHold) = defender.Number(kHolds) + 1;
  if (Opponents::IsSeeded(defender) || IsKeptFrom(attacker, defender) ||
      ServerTime::NowMs() < defender.Number(kKeepableFromMs))
    return;
  defender.Number(kKeptBy) = attacker.Id();
  defender.Number(kKeptUntilMs) = ServerTime::NowMs() + kLookKeepsMs;
  defender.Number(kKeepableFromMs) = ServerTime::NowMs() + kLooksKeepEveryMs;
}

bool MayLand(const User& attacker, const User& defender) {
  const int64_t drawnAt = attacker.Number(kLookDrawnAtHold);
  // Once the raids since have left him in reach again, the look lands as one drawn now would: a refusal says that he
  // is held, rests or is protected, and nothing else.
  return drawnAt == 0 || drawnAt == defender.Number(kHolds) + 1 || IsOpenToRevenge(defender);
}

bool IsPassedOver(const std::string& key, int64_t trophies) {
  // Kept among the values of the keys asked for, as the cards are, so that a match reads them once in a while.
  for (const Store::Value& value : Store::ValuesOf(kOutOfReachByTrophies, key)) {
    const int64_t at = std::get<int64_t>(value);
    if (at / kSecondsSpan == trophies && at % kSecondsSpan > ServerTime::Now()) return true;
  }
  return false;
}

}  // namespace Protection

SERVER_FEATURE(Protection) {
  using Reach = server::RaidReachSaveData;
  Store::AddIndex<Reach>(Protection::kOutOfReachByTrophies, 1, [](const Reach& reach) -> std::vector<Store::Value> {
    if (reach.backat() == 0) return {};
    return {reach.trophies() * Protection::kSecondsSpan + reach.backat()};
  });
  Store::AddIndex<Reach>(Protection::kOutOfReachByReturn, 1, [](const Reach& reach) -> std::vector<Store::Value> {
    if (reach.backat() == 0 || reach.backat() == Protection::kUntilSettled) return {};
    return {reach.backat()};
  });
  OnTick(Protection::LookAtThoseReturned);
}
