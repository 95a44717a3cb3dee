// What the server holds of the camp beside the saved game: when each counter of an object last recharged, the food that
// the devourers have swallowed, the floating objects that reports have named, and what the weather may still bring.
// Each is a number of the store under the user and the object, so that it is saved and rolled back with the report that
// changes it, and the client never sees it.

#include <fmt/format.h>

#include "server/camp/camp.h"
#include "server/core/outcomes.h"
#include "server/feature.h"

namespace Camp {
namespace {

/// How far the client's clock may be ahead, in seconds, as for the other checks of time.
constexpr int64_t kClockSlack = 5;
/// How late a report may come: the outbox sends again what a connection that died without a word held, once the
/// client has found out, within three heartbeats of 30 s.
constexpr int64_t kLongestDelay = 90;
/// Weather room is kept in thousandths of an object, so that it grows smoothly with the clock.
constexpr int64_t kWhole = 1000;
/// The bit of a weather row's `outputScenario` for the base camp.
constexpr int kOnBaseCamp = 1;

constexpr std::array kRefillKinds{"camp taps refilled", "camp harvests refilled", "camp timed outputs refilled"};
constexpr const char* kMade = "camp made";
constexpr const char* kLateHarvests = "camp late harvests";
constexpr const char* kSpawned = "camp spawned";
constexpr const char* kAfloat = "camp afloat";
constexpr const char* kSwallowed = "camp swallowed";
constexpr const char* kWeather = "camp weather";

std::string KeyOf(const User& user, const data::MapObjectData& object) {
  return fmt::format("{}:{}:{}", user.Id(), object.id(), object.onlyid());
}

int64_t& RefilledAt(const User& user, const data::MapObjectData& object, Counter counter) {
  return Store::Number(kRefillKinds[static_cast<size_t>(counter)], KeyOf(user, object));
}

int64_t& WeatherNumber(const User& user, std::string_view name) {
  return Store::Number(kWeather, fmt::format("{}:{}", user.Id(), name));
}

// The weather that stands and the one before it: their ids plus one, since a stored 0 is none, and the room that each
// has left. Only the one that stands grows with the clock.

Ref<const WeatherTableData> WeatherRow(int64_t storedType) {
  if (storedType <= 0) return nullptr;
  const auto row = TableDataMgr::TryGetSingleWeatherTableData(static_cast<int>(storedType - 1));
  return row && (row->outputScenario & kOnBaseCamp) && row->outputInterval && row->outputCount ? row : nullptr;
}

int64_t ShortestInterval(const WeatherTableData& row) {
  // At the task that asks for something from the sky, the client lets sunshine's first batch fall after 30 s, as soon
  // as the camp is shown again.
  constexpr int64_t kHurriedWait = 30;
  const auto shortest = std::max<int64_t>(static_cast<int64_t>(row.outputInterval->min), 1);
  return row.id == data::WeatherTypeSunny ? std::min(shortest, kHurriedWait) : shortest;
}

/// All that one whole weather can bring: a batch when it begins and one each shortest interval while it lasts.
int64_t WholeRoom(const WeatherTableData& row) {
  constexpr int kUsualDuration = 300;  // of a row without one
  const int64_t batches = (row.duration > 0 ? row.duration : kUsualDuration) / ShortestInterval(row) + 1;
  return batches * MostOf(row.outputCount) * kWhole;
}

bool Brings(const WeatherTableData& row, int objectId) {
  return std::ranges::count(Outcomes::OfList(row.output), objectId) > 0;
}

/// Brings the room of the weather that stands up to the clock. A world of an older server starts with the camp's.
void GrowWeatherRoom(const User& user) {
  int64_t& type = WeatherNumber(user, "type");
  int64_t& room = WeatherNumber(user, "room");
  int64_t& at = WeatherNumber(user, "at");
  const int64_t now = ServerTime::Now();
  if (type == 0) {
    type = user.CampField(data::CampData::kWeatherFieldNumber).weather().curtype() + 1;
    const auto row = WeatherRow(type);
    room = row ? WholeRoom(*row) : 0;
    at = now;
  }
  const auto row = WeatherRow(type);
  if (!row) return;
  const int64_t elapsed = std::max<int64_t>(now - at, 0);
  const int64_t grown = elapsed * MostOf(row->outputCount) * kWhole / ShortestInterval(*row);
  room = std::min(room + grown, WholeRoom(*row));
  at = now;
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
  // A new object came full, as from a recharge when the report that made it came, which may have come late.
  const int64_t made = last == 0 ? Store::Number(kMade, KeyOf(user, object)) : 0;
  if (made != 0) last = std::max<int64_t>(made - leastSeconds - kLongestDelay, 1);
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
  for (const char* kind : kRefillKinds) Store::Number(kind, key) = 0;
  Store::Number(kLateHarvests, key) = 0;
  Store::Number(kSpawned, key) = 0;
  Store::Number(kMade, key) = 0;
}

void Remove(const User& user, data::MapObjectData& object) {
  Forget(user, object);
  object.Clear();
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
  auto& byId = *user.CampField(data::CampData::kFlyObjectDataFieldNumber).mutable_flyobjectdata()->mutable_flyobject();
  if (byId.contains(object.id()) && byId[object.id()].flycatemap().contains(object.onlyid()))
    return RemoveFlying(user, object);
  if (std::exchange(Store::Number(kAfloat, KeyOf(user, object)), 0) != 0) return;
  // What falls from the sky is never reported: it can only be what the weather brings. What is kept is reported.
  Require(!RowOf(static_cast<int>(object.id())).save, network::StatusOutputDataError);
  TakeFromWeather(user, static_cast<int>(object.id()));
}

void MoveFlying(const User& user, const data::FlyObjectInfo& flying) {
  const data::MapObjectData& object = flying.obj();
  auto& byId = *user.CampField(data::CampData::kFlyObjectDataFieldNumber).mutable_flyobjectdata()->mutable_flyobject();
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

void WeatherBegins(const User& user, int weather, bool renews) {
  const bool heldOne = WeatherNumber(user, "type") != 0;
  if (heldOne) GrowWeatherRoom(user);
  WeatherNumber(user, "last type") = heldOne ? WeatherNumber(user, "type") : 0;
  WeatherNumber(user, "last room") = heldOne ? WeatherNumber(user, "room") : 0;
  WeatherNumber(user, "type") = weather + 1;
  const auto row = WeatherRow(weather + 1);
  WeatherNumber(user, "room") = row && renews ? WholeRoom(*row) : 0;
  WeatherNumber(user, "at") = ServerTime::Now();
  WeatherNumber(user, "unscheduled") = renews ? 0 : 1;
}

bool WeatherWasScheduled(const User& user) { return WeatherNumber(user, "unscheduled") == 0; }

namespace {

/// From the room of the weather that stands, or of the one before (`last`).
bool TakeRoom(const User& user, bool last, int objectId) {
  const auto row = WeatherRow(WeatherNumber(user, last ? "last type" : "type"));
  int64_t& room = WeatherNumber(user, last ? "last room" : "room");
  if (!row || !Brings(*row, objectId) || room < kWhole) return false;
  room -= kWhole;
  return true;
}

/// The client changes its weather first and tells the server without its outbox, so that a change can be lost: the
/// end of the weather that stands, once its end has come, and the next of the server's schedule, once it is due.
std::vector<int> UnheardChanges(const User& user) {
  const data::WeatherData& schedule = user.CampField(data::CampData::kWeatherFieldNumber).weather();
  std::vector<int> changes;
  if (schedule.curtype() != data::WeatherTypeSunny && schedule.endtime() <= ServerTime::Now() + kClockSlack &&
      WeatherWasScheduled(user))
    changes.push_back(data::WeatherTypeSunny);
  if (user.OnlineSeconds() + kClockSlack >= schedule.afteronlinetime()) changes.push_back(schedule.nexttype());
  return changes;
}

}  // namespace

void TakeFromWeather(const User& user, int objectId) {
  GrowWeatherRoom(user);
  if (TakeRoom(user, false, objectId) || TakeRoom(user, true, objectId)) return;
  for (const int weather : UnheardChanges(user)) {
    const auto row = WeatherRow(weather + 1);
    if (!row || !Brings(*row, objectId) || WeatherNumber(user, "type") == weather + 1) continue;
    WeatherBegins(user, weather);
    if (TakeRoom(user, false, objectId)) return;
  }
  Require(false, network::StatusOutputDataError);
}

}  // namespace Camp
