// Weathers that the player starts, and what the server is told of every change.

#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/weather/weather_state.h"
#include "net/net_mgr.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

namespace WeatherModel {
namespace {

using enum WeatherEnum;

/// The devices that a prayer uses up.
constexpr int kCharms[] = {ObjectId::PRAYING_DEVICE_BROKEN_RAIN, ObjectId::PRAYING_DEVICE_BROKEN_WINDY,
                           ObjectId::PRAYING_DEVICE_BROKEN_NIGHT};
constexpr int kDebugChangeEvent = 12901;

// Ends the weather on whichever map is shown. A chapter just loses its row, while the camp's row
// is reset and the change is reported. The rest that `StopLastTimer` returns is dropped on purpose
// here, since nothing follows to receive it.
void EndWeather(bool isDebug) {
  state.operateIndex = GameMgr::MapIndex();
  StopLastTimer();
  // Must precede `ChangeWeather`, which replaces the weather that this transition starts from.
  state.weatherChange = EndTransition(state.weather);
  if (state.operateIndex > kCampRow) {
    ChangeWeather(SunnyDay, std::nullopt);
    return SqliteMgr_Weather::DeleteOneDataForKey(state.operateIndex);
  }
  WeatherSqliteData& row = UseCampRow();
  row.SetOpen(false);
  // Also needs the old weather: `WaitTime` would use the rain's interval once sunshine is held.
  row.onlineTime = WaitTime();
  row.durationTime = 0;
  row.SetWeatherType(SunnyDay);
  ChangeWeather(SunnyDay, Report{.isDebug = isDebug});
}

void StartCampWeather(WeatherEnum weather, int seconds, const Loan<MapObject>& device, bool isDebug) {
  WeatherSqliteData& row = UseCampRow();
  // Asked before `StopLastTimer` closes the countdown. A weather that follows directly on another
  // sets no transition, as the map is not coming from sunshine.
  if (!IsWeatherRunning()) state.weatherChange = StartTransition(weather);
  // Time adds up: 300 seconds requested with 120 left make 420, and the row and the report both
  // get the end computed from that sum.
  seconds += StopLastTimer();
  row.SetWeatherType(weather);
  row.durationTime = std::int64_t{TimerMgr::TimestampSecond()} + seconds;
  StartLastTimer(seconds, kCampRow);
  ChangeWeather(weather, Report{row.durationTime, device, isDebug});
}

void StartChapterWeather(WeatherEnum weather, int seconds) {
  // Stores the row in use before `state.sqlData` is pointed at another.
  if (state.sqlData) SqliteMgr_Weather::ReplaceInto(state.sqlData);
  state.operateIndex = GameMgr::MapIndex();
  state.sqlData = StartLevelWeather(state.operateIndex, weather, seconds);
  // Has to come before `StartLastTimer` below; with the new countdown open, the transition would
  // never be set.
  if (!IsWeatherRunning()) state.weatherChange = StartTransition(weather);
  ChangeWeather(weather, std::nullopt);
  StartLastTimer(state.sqlData->durationTime, state.operateIndex);
}

/// Takes over the server's schedule. The map stays as the change has drawn it.
void ApplySchedule(const data::WeatherData& schedule) {
  state.campWeatherData = schedule;
  const auto weather = static_cast<WeatherEnum>(schedule.curtype());
  WeatherSqliteData& row = *SqliteMgr_Weather::Find(kCampRow);
  // An answer that comes late, as after a reconnection, may name a mark that the online time has passed meanwhile.
  row.onlineTime = NoticeSeconds();
  row.durationTime = row.durationTimeStamp = schedule.endtime();
  row.SetWeatherType(weather);
  // The row counts as open for any weather but sunshine, whatever the end time says.
  row.SetOpen(weather != SunnyDay);
  SqliteMgr_Weather::UpdateOneData(kCampRow);
  // On another map only the stored schedule and row change; `MainSceneHandle` applies them at the
  // next load of the camp.
  if (GameMgr::GetGameState() != GameState::MainScene) return;

  // Comes after the check above, because it would otherwise swap a chapter's row and index for the
  // camp's while that chapter is shown.
  UseCampRow();
  state.weather = weather;
  StartNoticeTimer(row.onlineTime, static_cast<WeatherEnum>(schedule.nexttype()));
  StopLastTimer();
  const std::int64_t remaining = schedule.endtime() - TimerMgr::TimestampSecond();
  // An end of 1000 received at 940 starts 60 seconds. Sunshine, or an end already passed, leaves
  // no countdown.
  if (weather != SunnyDay && remaining > 0) StartLastTimer(remaining, kCampRow);
}

// A nonzero code keeps the previous schedule, yet the event is raised either way, so listeners
// cannot take it as a sign of success.
bool WeatherTypeChangeCallBack(int code, const data::WeatherData& schedule) {
  if (code == 0) ApplySchedule(schedule);
  Event_WeatherChange.Raise();
  const PlayerGameData& player = PlayerModel::GameData();
  const int online = player.CumulativeOnlineTimeForSecond();
  Debug::LogFormat("当前玩家本地在线时间{0}", online);
  Debug::LogFormat("当前玩家服务器时间戳{0}", TimerMgr::TimestampSecond());
  Debug::LogFormat("当前玩家在线登录时间戳{0}", TimerMgr::TimestampSecond() - (online - player.CumulativeOnlineTime()));
  return code == 0;
}

/// A sunny weather has no end.
template <class ChangeEvent>
void SetWeather(ChangeEvent& event, WeatherEnum weather, const Report& report) {
  // The cast relies on both enums giving each weather the same number.
  event.set_type(static_cast<data::WeatherType>(weather));
  if (weather != SunnyDay) event.set_endtime(report.endTime);
}

/// Through the outbox: a change made while the connection is dead without a word reaches the server when the game
/// has found out and signed in again, before what the new weather brought, which the outbox holds after it.
void Server_RequestWeatherChange(const network::WeatherTypeChangeEvent& event) {
  GameMgr::GameNetMgr().CacheSend(cmd::WeatherTypeChange, event,
                                  OnAnyReply<data::WeatherData>(WeatherTypeChangeCallBack), "天气变更");
}

// Uses `Send` rather than the outbox, but shares the reply handler, so a developer's change also
// brings in the server's schedule.
void Server_RequestDebugWeatherChange(const network::DebugWeatherTypeChangeEvent& event) {
  GameMgr::GameNetMgr().Send(cmd::DebugWeatherTypeChange, event,
                             OnAnyReply<data::WeatherData>(WeatherTypeChangeCallBack), "Debug天气变更");
}

void NameDevice(network::WeatherTypeChangeEvent& event, const MapObject& device) {
  const int id = device.Data()->Id();
  *event.mutable_object() = ComUtil::ConvertPointToCoordinateData(device.StaticPos(), id);
  // Exactly one of the two is set: a device listed in `kCharms` is marked for removal, and any
  // other costs the prayer's price in diamonds.
  if (std::ranges::count(kCharms, id) > 0) {
    event.set_removeobject(true);
  } else {
    event.set_spenddiamond(ConstValue(GameConst::kPrayerPrice));
  }
}

void GameDebugActionEventCallBack(const network::GameDebugActionResponse& reply) {
  weatherDebug.W(Format("玩家在线时间戳:{0}", reply.value()));
  weatherDebug.W(Format("玩家本地在线时间戳:{0}", PlayerModel::GameData().CumulativeOnlineTimeForSecond()));
  // The next round is scheduled from this reply, so the logging pauses for 1 to 4 seconds between
  // rounds and stops if no reply arrives.
  TimerMgr::StartOneTimerWithSecond(Random::Range(1.f, 4.f), TimeCallBack, true);
}

void ResponseTimestamp(const network::ServerTimeResponse& reply) {
  const std::int64_t local = TimerMgr::TimestampMillisecond();
  // In milliseconds and positive when the client is ahead: 5000 here against 4800 from the server
  // logs 200. The reply's travel time is included.
  Debug::LogWarningFormat("差值{0} 服务器时间戳{1}  本地时间戳 {2}", local - reply.timestamp(), reply.timestamp(),
                          local);
}

}  // namespace

// Sunshine is handled before the scene is looked at. Other weathers do nothing outside the three
// scenes below, and a chapter ignores `device` and `isDebug`, since it sends no report.
void PrayingDerviceRain(WeatherEnum weather, int seconds, Loan<MapObject> device, bool isDebug) {
  if (weather == SunnyDay) return EndWeather(isDebug);
  const GameState scene = GameMgr::GetGameState();
  if (scene == GameState::MainScene) StartCampWeather(weather, seconds, device, isDebug);
  if (scene == GameState::ChapterScene || scene == GameState::FightingScene) StartChapterWeather(weather, seconds);
}

Ref<WeatherSqliteData> StartLevelWeather(int key, WeatherEnum weather, int seconds) {
  Ref<WeatherSqliteData> row = SqliteMgr_Weather::Find(key);
  if (!row) {
    row = MakeRef<WeatherSqliteData>();
    row->id = key;
    // The camp's row holds an end, so a new one starts from the present: created at 1000 with 300
    // seconds, it ends at 1300. A chapter's counts seconds and skips this.
    if (key == kCampRow) row->durationTime = row->durationTimeStamp = TimerMgr::TimestampSecond();
  }
  row->SetOpen(true);
  row->SetWeatherType(weather);
  // Added, not assigned, so calling this again for an existing row lengthens what it holds.
  row->durationTime += seconds;
  row->durationTimeStamp += seconds;
  SqliteMgr_Weather::ReplaceInto(row);
  return row;
}

void Server_WeatherReadyData(WeatherEnum weather, const Report& report) {
  if (!ComUtil::CanSendToServer()) return;
  // A developer's change takes its own message, which names no device and so neither removes one
  // nor charges for it.
  if (report.isDebug) {
    GameAnalysisMgr::GameAnalysisMethod(kDebugChangeEvent, static_cast<int>(weather));
    network::DebugWeatherTypeChangeEvent event;
    SetWeather(event, weather, report);
    return Server_RequestDebugWeatherChange(event);
  }
  network::WeatherTypeChangeEvent event;
  // The loan is empty when a timer caused the change, and the message then carries no object.
  if (report.device) NameDevice(event, *report.device);
  SetWeather(event, weather, report);
  Server_RequestWeatherChange(event);
}

// Sends two independent requests; only the reply to the first leads to another round.
void TimeCallBack() {
  network::GameDebugActionEvent event;
  event.set_actiontype(network::GameDebugActionTypeGetCumulativeOnlineTime);
  NetMgr& net = GameMgr::GameNetMgr();
  net.Send(cmd::DebugActionEvent, event, OnReply<network::GameDebugActionResponse>(GameDebugActionEventCallBack),
           "获取服务器玩家当前在在线时间");
  net.Send(cmd::GetTimeRequest, OnReply<network::ServerTimeResponse>(ResponseTimestamp), "请求服务器时间戳");
}

}  // namespace WeatherModel
