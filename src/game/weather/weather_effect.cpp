/*
 * Switches on the mark that matches the requested weather and turns the others off; sunshine shows
 * none.
 */
#include "game/weather/weather_effect.h"

#include "game/weather/weather_model.h"

REGISTER_COMPONENT(WeatherEffect)

void WeatherEffect::Show(WeatherEnum weatherEnum) {
  // Held sunshine overrides the caller's choice.
  if (WeatherModel::Weather() == WeatherEnum::SunnyDay) weatherEnum = WeatherEnum::SunnyDay;
  skeletonAnimatioRainy->SetActive(weatherEnum == WeatherEnum::RainyDay);
  skeletonAnimatioWindy->SetActive(weatherEnum == WeatherEnum::Windy);
  skeletonAnimatioNight->SetActive(weatherEnum == WeatherEnum::Night);
}

void WeatherEffect::Hide() { Show(WeatherEnum::SunnyDay); }
