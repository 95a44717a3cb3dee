// What the source files of the weather model share. Other features use weather_model.h.
#pragma once

#include "base/debug.h"
#include "data.pb.h"
#include "game/weather/weather_model.h"
#include "storage/cache_rows.h"

namespace WeatherModel {

/// The key of the base camp's row; a chapter's has its id.
inline constexpr int kCampRow = 0;
inline constexpr Debug::Logger weatherDebug{"天气系统"};

struct State {
  WeatherEnum weather = WeatherEnum::SunnyDay;
  WeatherChangeEnum weatherChange = WeatherChangeEnum::Null;
  data::WeatherData campWeatherData;
  /// The row in use, and its key. Its `durationTime` is an end for the base camp, and seconds left for a chapter.
  Ref<WeatherSqliteData> sqlData;
  int operateIndex = kCampRow;
  int noticeTimer = 0;
  int lastTimer = 0;
};
inline State state;

/// What the server is told of a change.
struct Report {
  std::int64_t endTime = 0;
  Loan<MapObject> device = {};
  bool isDebug = false;
};

WeatherChangeEnum StartTransition(WeatherEnum weather);
WeatherChangeEnum EndTransition(WeatherEnum weather);
/// A newly drawn wait until the weather after the current one.
int WaitTime();
/// Makes the base camp's row the one in use.
WeatherSqliteData& UseCampRow();
/// The online time until the server's mark for the next weather.
int SecondsToNextWeather();
/// The same, or a short wait once the mark has passed.
int NoticeSeconds();

// Each replaces the timer that runs.
void StartNoticeTimer(float seconds, WeatherEnum next);
void StartLastTimer(float seconds, int rowKey);
bool IsWeatherRunning();
/// Gives the whole seconds that it had left.
int StopLastTimer();

/// Shows the weather and applies it to the map's objects. Only the base camp reports.
void ChangeWeather(WeatherEnum weather, const std::optional<Report>& report);

// weather_requests.cpp
/// Creates the row of that key, or adds the seconds to it.
Ref<WeatherSqliteData> StartLevelWeather(int key, WeatherEnum weather, int seconds);
void Server_WeatherReadyData(WeatherEnum weather, const Report& report);

// weather_drop.cpp
void StartDropToSence();
void RecycleAllWeatherDrop();
/// From now on the drops follow the camera.
void FollowCameraWithDrops();

// weather_outputs.cpp
/// Starts bringing the objects of the current weather.
void BuildWeatherAssociatedObject();
void StopWeatherAssociatedObject();
void Event_TaskRewardRecieveHandler(int taskId);

}  // namespace WeatherModel
