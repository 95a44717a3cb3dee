// The camp's weather: the schedule that the saved game hands the client, and what the weather that stands, and the two
// before it, may still bring, which the server keeps beside it. The client drops a weather's objects at its pace, the
// first an interval after the weather began, for as long as the weather lasts, and reports them; so a weather's room
// grows from nothing at that pace by the server's clock, until the end that the server counts itself.

#include <array>

#include <fmt/format.h>

#include "server/camp/camp.h"
#include "server/core/outcomes.h"
#include "server/core/weighted.h"
#include "server/feature.h"
#include "tables/rolls.h"

namespace Camp {
namespace {

/// How far the client's clock may be ahead, in seconds, as for the other checks of time; a weather's room also grows
/// from so long before the report of its start came, for the client began it as it sent the report.
constexpr int64_t kClockSlack = 5;
/// How late a report may come: the outbox sends again what a connection that died without a word held, once the
/// client has found out, within three heartbeats of 30 s.
constexpr int64_t kLongestDelay = 90;
/// Weather room is kept in thousandths of an object, so that it grows smoothly with the clock.
constexpr int64_t kWhole = 1000;
/// The bit of a weather row's `outputScenario` for the base camp.
constexpr int kOnBaseCamp = 1;
/// How long the client lets a weather whose row names no duration last.
constexpr int64_t kUsualDuration = 300;
/// The reward of a task lets twice the sunshine's batch fall at once, whenever it comes.
constexpr int kShowerBatches = 2;

constexpr const char* kWeather = "camp weather";

// The weather that stands, the one before it and the one before that: their ids plus one, since a stored 0 is none,
// and the room that each has left. The one that stands may also take over some of the time before its report in
// which the one before it grew ("ahead"), at the cost of that one's room. Only the one that stands grows: from "at" by
// the server's clock, up to its "end" (0 for none, the sunshine's, whose room is held to a whole weather's). What a
// weather let fall from the sky floats on across the camp after it, and the sunshine that follows it may already have
// given way to a prayer.

/// The names of the numbers of each weather kept, from the one that stands back.
struct Kept {
  const char* type;
  const char* room;
};
constexpr std::array<Kept, 3> kKept{{{"type", "room"}, {"last type", "last room"}, {"older type", "older room"}}};

int64_t& WeatherNumber(const User& user, std::string_view name) {
  return Store::Number(kWeather, fmt::format("{}:{}", user.Id(), name));
}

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

int64_t CeilDiv(int64_t dividend, int64_t divisor) { return (dividend + divisor - 1) / divisor; }

/// The room of one batch of the most objects.
int64_t Batch(const WeatherTableData& row) { return MostOf(row.outputCount) * kWhole; }

/// All that one whole weather can bring: a batch when it begins and one each shortest interval while it lasts.
int64_t WholeRoom(const WeatherTableData& row) {
  const int64_t batches = (row.duration > 0 ? row.duration : kUsualDuration) / ShortestInterval(row) + 1;
  return batches * Batch(row);
}

bool Brings(const WeatherTableData& row, int objectId) {
  return std::ranges::count(Outcomes::OfList(row.output), objectId) > 0;
}

/// As long as the client lets a weather that begins on the camp by its schedule last, without what is left of the one
/// before.
int64_t DurationOf(data::WeatherType type) {
  const auto row = TableDataMgr::TryGetSingleWeatherTableData(type);
  return row && row->duration > 0 ? row->duration : kUsualDuration;
}

/// Brings the room of the weather that stands up to the clock, no further than its end. A world of an older server
/// starts with the camp's weather and a whole room.
void GrowWeatherRoom(const User& user) {
  int64_t& type = WeatherNumber(user, "type");
  int64_t& room = WeatherNumber(user, "room");
  int64_t& at = WeatherNumber(user, "at");
  int64_t& end = WeatherNumber(user, "end");
  const int64_t now = ServerTime::Now();
  if (type == 0) {
    const data::WeatherData& weather = user.CampFieldToRead(data::CampData::kWeatherFieldNumber).weather();
    type = weather.curtype() + 1;
    const auto row = WeatherRow(type);
    room = row ? WholeRoom(*row) : 0;
    at = now;
    end = weather.curtype() == data::WeatherTypeSunny ? 0 : std::max<int64_t>(weather.endtime(), now);
  }
  const auto row = WeatherRow(type);
  const int64_t until = end != 0 ? std::min(now, end) : now;
  if (!row || until <= at) return;
  room += (until - at) * Batch(*row) / ShortestInterval(*row);
  if (end == 0) room = std::min(room, WholeRoom(*row));
  at = until;
}

/// The seconds that the weather which stands still has, by the server's count, at that moment.
int64_t LeftAt(const User& user, int64_t moment) {
  const int64_t end = WeatherNumber(user, "type") != 0 ? WeatherNumber(user, "end") : 0;
  return end != 0 ? std::max<int64_t>(end - moment, 0) : 0;
}

/// The weather begins at `since` by the server's clock, and what it may bring grows from then until its `end`, from
/// nothing, or for the sunshine, which has no end, from the shower that a task may let fall. Whether it `renews` says
/// whether it came when the server's clock allowed it; the sunshine's shower comes only so.
void WeatherBegins(const User& user, data::WeatherType weather, int64_t since, int64_t end, bool renews) {
  const bool heldOne = WeatherNumber(user, "type") != 0;
  if (heldOne) GrowWeatherRoom(user);
  // The client may have begun it while the report waited in its outbox, and let fall what it brought meanwhile, whose
  // reports follow this one: as long before as a report can be held back, and no sooner than the weather that stands
  // began, in which time that one grew.
  if (heldOne && WeatherRow(WeatherNumber(user, "type"))) {
    const int64_t earliest = std::max(since - kLongestDelay, WeatherNumber(user, "begun"));
    const int64_t standingEnd = WeatherNumber(user, "end");
    const int64_t grewUntil = standingEnd != 0 ? std::min(standingEnd, since) : since;
    WeatherNumber(user, "ahead") = std::max<int64_t>(grewUntil - earliest, 0);
  } else {
    WeatherNumber(user, "ahead") = 0;
  }
  for (size_t back = kKept.size() - 1; back > 0; --back) {
    WeatherNumber(user, kKept[back].type) = heldOne ? WeatherNumber(user, kKept[back - 1].type) : 0;
    WeatherNumber(user, kKept[back].room) = heldOne ? WeatherNumber(user, kKept[back - 1].room) : 0;
  }
  WeatherNumber(user, "type") = weather + 1;
  const auto row = WeatherRow(weather + 1);
  const bool sunny = weather == data::WeatherTypeSunny;
  WeatherNumber(user, "room") = row && sunny && renews ? kShowerBatches * Batch(*row) : 0;
  WeatherNumber(user, "begun") = since;
  WeatherNumber(user, "at") = since - kClockSlack;
  WeatherNumber(user, "end") = sunny ? 0 : std::max(end, since);
  WeatherNumber(user, "unscheduled") = renews ? 0 : 1;
}

/// Starts a weather and moves the schedule on: the next weather is drawn, and waits its interval of online time from
/// the end of this one, as the client was told. The saved game keeps the end that the client named; the room grows to
/// the server's own.
data::WeatherData Schedule(const User& user, data::WeatherType type, int64_t endTime, int64_t since, int64_t end,
                           bool renews) {
  const auto current = TableDataMgr::TryGetSingleWeatherTableData(type);
  const auto next = DrawByWeight(TableDataMgr::GetAllWeatherTableData(), [](const WeatherTableData& row) {
    return row.id == data::WeatherTypeSunny ? 0 : row.weights;
  });
  Require(current && next, network::StatusWeatherStatusError);
  const int64_t now = ServerTime::Now();
  const int64_t untilEnd = std::max(endTime, now) - now;
  WeatherBegins(user, type, since, end, renews);

  data::WeatherData& weather = user.CampField<&data::CampData::mutable_weather>();
  weather.set_curtype(type);
  weather.set_endtime(endTime);
  weather.set_nexttype(static_cast<data::WeatherType>(next->id));
  weather.set_afteronlinetime(user.OnlineSeconds() + untilEnd + TableDataMgr::GetRandomValue(current->intervalTime));
  return weather;
}

/// Tops the room of the weather that stands up to a whole object from the time before its report that it may take
/// over: what the one before it grew in that time comes out of that one's room, which must still hold it, so that no
/// time brings objects twice.
bool DrawAhead(const User& user, const WeatherTableData& row) {
  const auto before = WeatherRow(WeatherNumber(user, kKept[1].type));
  int64_t& ahead = WeatherNumber(user, "ahead");
  int64_t& room = WeatherNumber(user, "room");
  int64_t& beforeRoom = WeatherNumber(user, kKept[1].room);
  if (!before) return false;
  const int64_t seconds = CeilDiv((kWhole - room) * ShortestInterval(row), Batch(row));
  const int64_t cost = CeilDiv(seconds * Batch(*before), ShortestInterval(*before));
  if (seconds > ahead || cost > beforeRoom) return false;
  ahead -= seconds;
  beforeRoom -= cost;
  room = kWhole;
  return true;
}

/// From the room of the weather that stands, or of one before it, the latest first.
bool TakeRoom(const User& user, int objectId, size_t kept = kKept.size()) {
  for (size_t back = 0; back < kept; ++back) {
    const auto row = WeatherRow(WeatherNumber(user, kKept[back].type));
    int64_t& room = WeatherNumber(user, kKept[back].room);
    if (!row || !Brings(*row, objectId)) continue;
    if (room < kWhole && (back != 0 || !DrawAhead(user, *row))) continue;
    room -= kWhole;
    return true;
  }
  return false;
}

bool HasEnded(const User& user) {
  if (WeatherNumber(user, "type") == 0) GrowWeatherRoom(user);
  const int64_t end = WeatherNumber(user, "end");
  return end != 0 && end <= ServerTime::Now() + kClockSlack;
}

/// A change that the client made without a word reaching the server, and since when it stands.
struct Unheard {
  data::WeatherType type{};
  int64_t since = 0;
};

/// The client changes its weather first and tells the server after, through its outbox; a report is lost only where
/// the outbox keeps nothing, as with a game of an older version, which sent it without: the end of the weather that
/// stands, once its end has come, and the next of the server's schedule, once it is due. The server cannot tell when
/// the client's online time reached the mark while their connection was dead, so the next stands from as long ago as
/// it lasts, or from when the weather that stands began: all that it can bring is there at once, and the schedule
/// moves on.
std::vector<Unheard> UnheardChanges(const User& user) {
  const data::WeatherData& schedule = user.CampFieldToRead(data::CampData::kWeatherFieldNumber).weather();
  const int64_t now = ServerTime::Now();
  std::vector<Unheard> changes;
  if (schedule.curtype() != data::WeatherTypeSunny && HasEnded(user) && WeatherWasScheduled(user))
    changes.push_back({data::WeatherTypeSunny, std::min(WeatherNumber(user, "end"), now)});
  if (user.OnlineSeconds() + kClockSlack >= schedule.afteronlinetime()) {
    const int64_t since = now - DurationOf(schedule.nexttype());
    changes.push_back({schedule.nexttype(), std::max(since, WeatherNumber(user, "begun"))});
  }
  return changes;
}

}  // namespace

data::WeatherData BeginWeather(const User& user, data::WeatherType type, int64_t endTime, WeatherCause cause) {
  const int64_t now = ServerTime::Now();
  if (cause == WeatherCause::kDebug) return Schedule(user, type, endTime, now, endTime, true);
  // The report may have waited in the outbox, as long as a report can be held back, but the client began it no sooner
  // than the weather that stands: its end is the one it names, as the server counts it from when it began at the
  // soonest and at the latest.
  const int64_t soonest = std::min(std::max(now - kLongestDelay, WeatherNumber(user, "begun")), now);
  const auto endIfBegunAt = [&](int64_t moment) {
    const int64_t lasts =
        cause == WeatherCause::kPrayed ? ConstValue(GameConst::kSummonedWeatherSeconds) : DurationOf(type);
    return moment + lasts + (cause == WeatherCause::kAtWill ? 0 : LeftAt(user, moment));
  };
  const int64_t end = std::clamp(endTime, endIfBegunAt(soonest), endIfBegunAt(now));
  // The sunshine that follows a weather which has ended came at its end.
  int64_t since = now;
  if (type == data::WeatherTypeSunny && cause == WeatherCause::kScheduled && WeatherNumber(user, "type") != 0)
    since = std::clamp(WeatherNumber(user, "end"), soonest, now);
  return Schedule(user, type, endTime, since, end, cause != WeatherCause::kAtWill);
}

data::WeatherData ProlongWeather(const User& user, int64_t endTime) {
  GrowWeatherRoom(user);
  const int64_t now = ServerTime::Now();
  int64_t& at = WeatherNumber(user, "at");
  int64_t& end = WeatherNumber(user, "end");
  // The client prays for the weather that stands only while it lasts, so a prayer that comes after its end waited on
  // the way, as long as a report can be held back, and the weather went on from its end. Nothing grew between an end
  // that has passed before that and the prayer.
  const int64_t from = end != 0 ? std::clamp(end, now - kLongestDelay, now) : now;
  at = std::max(at, from);
  if (end != 0) end = std::max(end, from) + ConstValue(GameConst::kSummonedWeatherSeconds);
  data::WeatherData& weather = user.CampField<&data::CampData::mutable_weather>();
  weather.set_endtime(std::max(weather.endtime(), endTime));
  return weather;
}

bool WeatherEnded(const User& user) { return HasEnded(user); }

bool WeatherWasScheduled(const User& user) { return WeatherNumber(user, "unscheduled") == 0; }

void TakeFromWeather(const User& user, int objectId) {
  GrowWeatherRoom(user);
  if (TakeRoom(user, objectId)) return;
  for (const Unheard& change : UnheardChanges(user)) {
    const auto row = WeatherRow(change.type + 1);
    if (!row || !Brings(*row, objectId) || WeatherNumber(user, "type") == change.type + 1) continue;
    // As the client has it, and the schedule moves on, so that the report that may follow repeats it.
    const bool sunny = change.type == data::WeatherTypeSunny;
    const int64_t end = sunny ? 0 : change.since + DurationOf(change.type) + LeftAt(user, change.since);
    Schedule(user, change.type, end, change.since, end, true);
    GrowWeatherRoom(user);
    if (TakeRoom(user, objectId, 1)) return;
  }
  Require(false, network::StatusOutputDataError);
}

}  // namespace Camp
