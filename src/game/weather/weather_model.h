// The weather of the shown map.
#pragma once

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

namespace WeatherModel {

WeatherEnum Weather();

/// `Null` except while a change is being applied to the map.
WeatherChangeEnum WeatherChange();
void SaveSqlData();

}  // namespace WeatherModel
