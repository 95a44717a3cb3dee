// The weather of the shown map.
#pragma once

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

WeatherEnum Weather();

/// `Null` except while a change is being applied to the map.
WeatherChangeEnum WeatherChange();
void SaveSqlData();

/// Shows a weather without changing the one that is held.
void StartChangeWeather(WeatherEnum weather);
void PrayingDerviceRain(WeatherEnum weather, int seconds, Loan<MapObject> device, bool isDebug);
/// Whether a weather runs, or is about to.
bool ShowTip();
const data::WeatherData& CampWeatherData();
int NoticeTimer();
int LastTimer();
float NoticeTime();
float TipTime();

}  // namespace WeatherModel
