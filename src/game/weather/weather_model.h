// The weather of the shown map. The server schedules the base camp's; the client counts down, changes it and reports.
#pragma once

#include "base/event.h"
#include "base/handle.h"
#include "data.pb.h"
#include "tables/table_enums.h"

enum class WeatherChangeEnum {
  Null,
  SunnyDayToRainyDay,
  RainyDayToSunnyDay,
  SunnyDayToWindy,
  WindyToSunnyDay,
  SunnyDayToNight,
  NightToSunnyDay
};

class MapObject;

namespace WeatherModel {

/// After login data has been applied, and after every reply to a change.
inline Event<> Event_WeatherChange;

WeatherEnum Weather();
/// `Null` except while a change is being applied to the map.
WeatherChangeEnum WeatherChange();
/// The base camp's schedule, as the server last sent it.
const data::WeatherData& CampWeatherData();

/// The map index that the weather belongs to.
int OperateIndex();
/// The timers that count down to the next weather, and to the end of this one.
int NoticeTimer();
int LastTimer();
/// Whether a weather lasts, or the next one is near; and the seconds until it ends or comes.
bool ShowTip();
float TipTime();
/// The seconds until the next weather; 0 during one.
float NoticeTime();

/// Writes the running counts to the local database.
void SaveSqlData();

/// Shows a weather without changing the one that is held.
void StartChangeWeather(WeatherEnum weather);
/// Starts a weather, which also gets what is left of the running one; sunshine ends that. `device` may be empty.
void PrayingDerviceRain(WeatherEnum weather, int seconds, Loan<MapObject> device, bool isDebug);

/// For developers: from now on, logs every few seconds how the server's clocks differ from the client's.
void TimeCallBack();

}  // namespace WeatherModel
