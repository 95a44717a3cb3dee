// The camp's weather. The client reports each change; the server says what comes next, and when.

#include "server/camp/camp.h"
#include "server/core/weighted.h"
#include "server/feature.h"
#include "tables/rolls.h"

namespace {

/// The merge-charged device names a price too, but the client takes none for it.
constexpr std::array kPaidShrines{600108u, 600110u, 600112u};
/// How far the client's clock may be ahead, in seconds, as for the other checks of time.
constexpr int64_t kClockSlack = 5;

/// The devices that a prayer uses up.
constexpr std::array kCharms{600109u, 600111u, 600113u};

/// The wait is counted in online time, from the end of the weather that starts now. What the weather may bring starts
/// anew only when it `renews`.
data::WeatherData SetWeather(const User& user, data::WeatherType type, int64_t endTime, bool renews = true) {
  const auto current = TableDataMgr::TryGetSingleWeatherTableData(type);
  const auto next = DrawByWeight(TableDataMgr::GetAllWeatherTableData(), [](const WeatherTableData& row) {
    return row.id == data::WeatherTypeSunny ? 0 : row.weights;
  });
  Require(current && next, network::StatusWeatherStatusError);
  const int64_t lasts = std::max(endTime, ServerTime::Now()) - ServerTime::Now();

  data::WeatherData& weather = *user.CampField(data::CampData::kWeatherFieldNumber).mutable_weather();
  weather.set_curtype(type);
  weather.set_endtime(endTime);
  weather.set_nexttype(static_cast<data::WeatherType>(next->id));
  weather.set_afteronlinetime(user.OnlineSeconds() + lasts + TableDataMgr::GetRandomValue(current->intervalTime));
  Camp::WeatherBegins(user, type, renews);
  return weather;
}

/// A prayer names its device: a charm, which it uses up, or a shrine, which takes diamonds.
bool Prayed(User& user, const network::WeatherTypeChangeEvent& event) {
  if (event.removeobject()) {
    Require(std::ranges::count(kCharms, event.object().id()) > 0, network::StatusWeatherStatusError);
    Camp::Lift(user, event.object());
    return true;
  }
  if (std::ranges::count(kPaidShrines, event.object().id()) == 0) return false;
  Camp::ObjectAt(user, event.object());
  Require(std::cmp_equal(event.spenddiamond(), ConstValue(GameConst::kPrayerPrice)), network::StatusDiamondNotMatch);
  user.Spend(data::VariableDiamond, event.spenddiamond());
  return true;
}

/// Any weather may be reported at any moment, but a new one renews what it may bring only when the server's clock
/// allows it: a prayer, the next of the schedule once it is due, or the sunshine once the weather that stands, begun
/// so, has ended. One that repeats the weather that stands changes nothing, but for a prayer's longer end.
data::WeatherData ChangeWeather(User& user, const network::WeatherTypeChangeEvent& event) {
  const data::WeatherData standing = user.CampField(data::CampData::kWeatherFieldNumber).weather();
  const bool prayed = Prayed(user, event);
  const bool repeats = event.type() == standing.curtype();
  if (repeats && !prayed) return standing;
  const bool ended = event.type() == data::WeatherTypeSunny && standing.endtime() <= ServerTime::Now() + kClockSlack &&
                     Camp::WeatherWasScheduled(user);
  const bool scheduled =
      event.type() == standing.nexttype() && user.OnlineSeconds() + kClockSlack >= standing.afteronlinetime();
  if (repeats) {
    data::WeatherData& weather = *user.CampField(data::CampData::kWeatherFieldNumber).mutable_weather();
    weather.set_endtime(std::max(weather.endtime(), event.endtime()));
    return weather;
  }
  return SetWeather(user, event.type(), event.endtime(), prayed || ended || scheduled);
}

/// One object at a time, of the weather that stands or of the one that it followed, whose objects may still be on
/// their way; no more than these can have brought by the server's clock.
void AddWeatherObjects(User& user, const network::WeatherAddObjectEvent& event) {
  Require(event.addobject_size() + event.addflyobject_size() <= 1, network::StatusOutputDataError);
  for (const network::ObjectInfo& added : event.addobject())
    Camp::TakeFromWeather(user, static_cast<int>(added.object().id()));
  for (const data::FlyObjectInfo& flying : event.addflyobject())
    Camp::TakeFromWeather(user, static_cast<int>(flying.obj().id()));
  Camp::Add(user, event.addobject());
  for (const data::FlyObjectInfo& flying : event.addflyobject()) Camp::SetFlying(user, flying);
}

}  // namespace

SERVER_FEATURE(Weather) {
  OnNewUser([](User& user) { SetWeather(user, data::WeatherTypeSunny, 0); });
  OnCommand(cmd::WeatherTypeChange, ChangeWeather);
  OnCommand(cmd::WeatherAddObject, AddWeatherObjects);

  if (!IsDeveloperServer()) return;
  OnCommand(cmd::DebugWeatherTypeChange, [](User& user, const network::DebugWeatherTypeChangeEvent& event) {
    // The debug menu's "Null" is no weather: the camp keeps the one it has.
    if (!data::WeatherType_IsValid(event.type())) return user.CampField(data::CampData::kWeatherFieldNumber).weather();
    return SetWeather(user, event.type(), event.endtime());
  });
}
