// What the server holds of the camp beside the saved game: when each counter of an object last recharged, the food that
// the devourers have swallowed and the floating objects that reports have named; what the weather may still bring is in
// weather.cpp.
// Each is a number of the store under the user and the object, so that it is saved and rolled back with the report that
// changes it, and the client never sees it.

#include <fmt/format.h>

#include "server/camp/camp.h"
#include "server/feature.h"

namespace Camp {
namespace {

/// How far the client's clock may be ahead, in seconds, as for the other checks of time.
constexpr int64_t kClockSlack = 5;
/// How late a report may come: the outbox sends again what a connection that died without a word held, once the
/// client has found out, within three heartbeats of 30 s.
constexpr int64_t kLongestDelay = 90;

constexpr std::array kRefillKinds{"camp taps refilled", "camp harvests refilled", "camp timed outputs refilled"};
constexpr const char* kMade = "camp made";
constexpr const char* kLateHarvests = "camp late harvests";
constexpr const char* kSpawned = "camp spawned";
constexpr const char* kAfloat = "camp afloat";
constexpr const char* kSwallowed = "camp swallowed";
constexpr const char* kMerges = "camp merges";
constexpr const char* kChargeUsed = "camp charge used";

std::string KeyOf(const User& user, const data::MapObjectData& object) {
  return fmt::format("{}:{}:{}", user.Id(), object.id(), object.onlyid());
}

int64_t& RefilledAt(const User& user, const data::MapObjectData& object, Counter counter) {
  return Store::Number(kRefillKinds[static_cast<size_t>(counter)], KeyOf(user, object));
}

/// Refuses what comes sooner than `leastSeconds` after the one before (`last`) by the server's clock, less a few
/// seconds for the client's clock, and notes it. The report that starts a wait may come any time late, held in the
/// outbox while the game was paused or dead, with what ended the wait, so only these are counted. Each counts from
/// `leastSeconds` after the one before, or from as long before it came as a wait and a dead connection can hold it
/// back, where that is later: so that the next, made while it waited in the outbox, may follow it at once, and one that
/// the client makes after those, by its own clock, is never refused, while one left alone banks no more than that.
void Paced(int64_t& last, int64_t leastSeconds) {
  Require(leastSeconds > 0, network::StatusTimeError);
  const int64_t now = ServerTime::Now();
  Require(last == 0 || now + kClockSlack >= last + leastSeconds, network::StatusTimeError);
  last = std::max(last != 0 ? last + leastSeconds : 0, now - leastSeconds - kLongestDelay);
}

}  // namespace

void Recharged(const User& user, const data::MapObjectData& object, Counter counter, int64_t leastSeconds) {
  int64_t& last = RefilledAt(user, object, counter);
  // A new object came full, as from a recharge when the report that made it came, which may have come late; one that
  // the camp held from the start came full with the account, by the server's own clock.
  const int64_t made = last == 0 ? Store::Number(kMade, KeyOf(user, object)) : 0;
  if (made != 0) last = std::max<int64_t>(made - leastSeconds - kLongestDelay, 1);
  if (last == 0) last = user.Record<server::UserBaseSaveData>().registertime();
  Paced(last, leastSeconds);
  if (counter == Counter::kHarvests) Store::Number(kLateHarvests, KeyOf(user, object)) = 0;
}

void Spawned(const User& user, const data::MapObjectData& spawner, int64_t leastSeconds) {
  Paced(Store::Number(kSpawned, KeyOf(user, spawner)), leastSeconds);
}

void Made(const User& user, const data::MapObjectData& object) {
  const int id = static_cast<int>(object.id());
  const auto tap = TableDataMgr::TryGetSingleTapEventTableData(id);
  const auto harvest = TableDataMgr::TryGetSingleHarvestEventTableData(id);
  if ((tap && tap->cooldown) || (harvest && harvest->chargeTime > 0) ||
      TableDataMgr::TryGetSingleTimeEventTableData(id))
    Store::Number(kMade, KeyOf(user, object)) = ServerTime::Now();
}

void LateHarvest(const User& user, const data::MapObjectData& object, int atOnce) {
  Require(++Store::Number(kLateHarvests, KeyOf(user, object)) <= std::max(atOnce, 1), network::StatusSourceObjError);
}

void Forget(const User& user, const data::MapObjectData& object) {
  if (object.id() == 0) return;
  const std::string key = KeyOf(user, object);
  // Most objects that leave, as those of a merge, hold none of them.
  for (const char* kind : kRefillKinds) Store::ClearNumber(kind, key);
  for (const char* kind : {kLateHarvests, kSpawned, kMade, kChargeUsed}) Store::ClearNumber(kind, key);
}

void Remove(const User& user, data::MapObjectData& object) {
  Forget(user, object);
  object.Clear();
}

void NoteMerge(const User& user) { ++Store::Number(kMerges, fmt::format("{}", user.Id())); }

void UseMergeCharge(const User& user, const data::MapObjectData& device) {
  const int64_t merges = Store::Number(kMerges, fmt::format("{}", user.Id()));
  int64_t& usedAt = Store::Number(kChargeUsed, KeyOf(user, device));
  Require(merges > usedAt, network::StatusWeatherStatusError);
  usedAt = merges;
}

bool IsFood(int objectId) {
  return std::ranges::any_of(TableDataMgr::GetAllDevourTableData(),
                             [objectId](const auto& row) { return row->devourTarget == objectId; });
}

void NoteSwallowed(const User& user, int foodId) {
  if (IsFood(foodId)) ++Store::Number(kSwallowed, fmt::format("{}:{}", user.Id(), foodId));
}

Yield DigestionYield(const DevourTableData& row) {
  constexpr int kObjects = 1, kAmount = 2, kBoth = 3;
  Yield yield;
  if (row.outputType == kObjects || row.outputType == kBoth) yield.Allow(row.output, MostOf(row.outputCount));
  if (row.outputType == kAmount || row.outputType == kBoth) yield.Allow(row.itemType, MostOf(row.itemNumber));
  return yield;
}

void Digest(const User& user, int devourerId, const Given& given) {
  for (const auto& row : TableDataMgr::GetAllDevourTableData()) {
    if (row->dragTarget != devourerId || !Fits(DigestionYield(*row), given)) continue;
    int64_t& swallowed = Store::Number(kSwallowed, fmt::format("{}:{}", user.Id(), row->devourTarget));
    if (swallowed <= 0) continue;
    --swallowed;
    return;
  }
  Require(false, network::StatusOutputDataError);
}

void NoteAfloat(const User& user, const data::MapObjectData& object) {
  if (TableDataMgr::TryGetSingleTapEventTableData(static_cast<int>(object.id())))
    Store::Number(kAfloat, KeyOf(user, object)) = 1;
}

void TakeAfloat(const User& user, const data::MapObjectData& object) {
  auto& byId = *user.CampField<&data::CampData::mutable_flyobjectdata>().mutable_flyobject();
  if (byId.contains(object.id()) && byId[object.id()].flycatemap().contains(object.onlyid()))
    return RemoveFlying(user, object);
  if (std::exchange(Store::Number(kAfloat, KeyOf(user, object)), 0) != 0) return;
  // What falls from the sky is never reported: it can only be what the weather brings. What is kept is reported.
  Require(!RowOf(static_cast<int>(object.id())).save, network::StatusOutputDataError);
  TakeFromWeather(user, static_cast<int>(object.id()));
}

void MoveFlying(const User& user, const data::FlyObjectInfo& flying) {
  const data::MapObjectData& object = flying.obj();
  auto& byId = *user.CampField<&data::CampData::mutable_flyobjectdata>().mutable_flyobject();
  if (const auto kind = byId.find(object.id()); kind != byId.end()) {
    auto& held = *kind->second.mutable_flycatemap();
    if (const auto found = held.find(object.onlyid()); found != held.end()) {
      // Only where it floats: what it is and holds stays the server's.
      *found->second.mutable_coordinate() = flying.coordinate();
      return;
    }
  }
  Require(RowOf(static_cast<int>(object.id())).detachGrid, network::StatusAddObjectError);
  if (Store::Number(kAfloat, KeyOf(user, object)) != 0) return;
  // As its tap would be: what is kept was reported, and what is not can only have fallen from the sky.
  Require(!RowOf(static_cast<int>(object.id())).save, network::StatusOutputDataError);
  TakeFromWeather(user, static_cast<int>(object.id()));
  NoteAfloat(user, object);
}

}  // namespace Camp
