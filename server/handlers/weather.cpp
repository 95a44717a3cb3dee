// The camp's weather. The client reports each change; the server says what comes next, and when.

#include "server/camp/camp.h"
#include "server/core/weighted.h"
#include "server/feature.h"
#include "tables/rolls.h"

namespace {

/// The merge-charged device names a price too, but the client takes none for it.
constexpr std::array kPaidShrines{600108u, 600110u, 600112u};

/// The wait is counted in online time, from the end of the weather that starts now.
data::WeatherData SetWeather(const User& user, data::WeatherType type, int64_t endTime) {
  const auto current = TableDataMgr::TryGetSingleWeatherTableData(type);
  const auto next = DrawByWeight(TableDataMgr::GetAllWeatherTableData(), [](const WeatherTableData& row) {
    return row.id == data::WeatherTypeSunny ? 0 : row.weights;
  });
  Require(current && next, network::StatusWeatherStatusError);
  const int64_t lasts = std::max(endTime, ServerTime::Now()) - ServerTime::Now();

  data::WeatherData& weather = *user.Camp().mutable_weather();
  weather.set_curtype(type);
  weather.set_endtime(endTime);
  weather.set_nexttype(static_cast<data::WeatherType>(next->id));
  weather.set_afteronlinetime(user.OnlineSeconds() + lasts + TableDataMgr::GetRandomValue(current->intervalTime));
  Camp::WeatherBegins(user, type);
  return weather;
}

data::WeatherData ChangeWeather(User& user, const network::WeatherTypeChangeEvent& event) {
  if (event.removeobject()) Camp::Lift(user, event.object());
  if (std::ranges::count(kPaidShrines, event.object().id()) > 0) {
    Camp::ObjectAt(user, event.object());
    Require(std::cmp_equal(event.spenddiamond(), ConstValue(GameConst::kPrayerPrice)), network::StatusDiamondNotMatch);
    user.Spend(data::VariableDiamond, event.spenddiamond());
  }
  return SetWeather(user, event.type(), event.endtime());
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
    if (!data::WeatherType_IsValid(event.type())) return user.Camp().weather();
    return SetWeather(user, event.type(), event.endtime());
  });
}
