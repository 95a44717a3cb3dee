/*
 * Gives a set of weather, water wave and ripple functions bodies that do nothing or return a fixed
 * default, such as false, zero or a Null change. None of them keeps state, so they can be called
 * in any order.
 */
#include "base/pending.h"
#include "game/weather/water_bw.h"
#include "game/weather/water_ripple_mgr.h"
#include "game/weather/weather_effect.h"
#include "game/weather/weather_model.h"

PENDING void WeatherEffect::Show(WeatherEnum weatherEnum) {}
PENDING void WeatherEffect::Hide() {}
REGISTER_COMPONENT(WeatherEffect)

PENDING WeatherEnum WeatherModel::Weather() { return {}; }

PENDING WeatherChangeEnum WeatherModel::WeatherChange() { return WeatherChangeEnum::Null; }

PENDING void WeatherModel::SaveSqlData() {}

PENDING void WaterBW::CreateBW() {}
PENDING void WaterBW::RecycleBW() {}

PENDING void WaterRippleMgr::StartWaterRipple() {}
PENDING void WaterRippleMgr::ClearAnimation() {}

PENDING void WeatherModel::StartChangeWeather(WeatherEnum weather) {}
PENDING void WeatherModel::PrayingDerviceRain(WeatherEnum weather, int seconds, Loan<MapObject> device, bool isDebug) {}
PENDING bool WeatherModel::ShowTip() { return {}; }
// The default instance is shared and lasts as long as the program, so the returned reference does
// not dangle.
PENDING const data::WeatherData& WeatherModel::CampWeatherData() { return data::WeatherData::default_instance(); }
PENDING int WeatherModel::NoticeTimer() { return {}; }
PENDING int WeatherModel::LastTimer() { return {}; }
PENDING float WeatherModel::NoticeTime() { return {}; }
PENDING float WeatherModel::TipTime() { return {}; }
