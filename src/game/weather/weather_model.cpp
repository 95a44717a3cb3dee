// The weather's cycle: what starts and ends it on each map, and what is remembered.

#include "game/weather/weather_model.h"

#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/creatures/spawners.h"
#include "game/map/manager/map_mgr.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/weather/weather_state.h"
#include "game/weather/weather_ui_ctrl.h"
#include "resources/view_pool.h"
#include "sound/sound_mgr.h"
#include "tables/rolls.h"
#include "tables/table_data_mgr.h"

namespace WeatherModel {
namespace {

using enum WeatherEnum;

/// For a weather whose row has no duration.
constexpr int DURATIONN_TIME = 300;
/// The wait for a weather whose mark has passed.
constexpr int kOverdueSeconds = 10;

ViewPool<WeatherUICtrl> weatherUICtrlPool{"WeatherUI"};
Loan<WeatherUICtrl> weatherUICtrl;
/// The end of a weather that the login found over, to be applied and reported at the next load of the base camp.
WeatherChangeEnum campWeatherChange = WeatherChangeEnum::Null;

bool IsOpen(int timer) { return TimerMgr::GetTimerStatus(timer) != TimerStatus::Closed; }
// A closed timer counts as 0 seconds, so callers can ask for the rest without testing the timer
// first.
float SecondsLeft(int timer) { return IsOpen(timer) ? TimerMgr::GetRemainTimeToSecond(timer) : 0; }
std::int64_t Now() { return TimerMgr::TimestampSecond(); }

// The terrain editor gets sunshine drawn whatever weather is held; `state.weather` itself stays as
// it is.
void ShowCurrentWeather() { StartChangeWeather(GameMgr::editorTerrain ? SunnyDay : state.weather); }

void RecycleWeatherUI() {
  if (weatherUICtrl) weatherUICtrl->Forget();
  weatherUICtrlPool.RecycleOne(weatherUICtrl);
  RecycleAllWeatherDrop();
  StopWeatherAssociatedObject();
}

void OnNoticeTimerOver(WeatherEnum next) {
  WeatherSqliteData& row = UseCampRow();
  row.onlineTime = 0;
  row.SetOpen(true);
  row.SetWeatherType(next);
  if (next == SunnyDay) {
    weatherDebug.E("下一个天气变更时间到了，但操作的天气为晴天");
  } else {
    const int duration = TableDataMgr::GetSingleWeatherTableData(static_cast<int>(next))->duration;
    // A weather still running passes its rest on to the new one: with no duration in the table and
    // 40 seconds left, 300 + 40 = 340. `StopLastTimer` closes the old countdown as it gives that
    // rest.
    const int seconds = (duration == 0 ? DURATIONN_TIME : duration) + StopLastTimer();
    row.durationTime = row.durationTimeStamp = Now() + seconds;
    StartLastTimer(seconds, kCampRow);
    ChangeWeather(next, Report{row.durationTimeStamp});
  }
  ++row.changeNumber;
  SqliteMgr_Weather::UpdateOneData(kCampRow);
}

void EndCampWeather() {
  WeatherSqliteData& row = UseCampRow();
  // Drawn before `ChangeWeather` below sets sunshine, because `WaitTime` picks its interval by the
  // weather still held.
  const int wait = WaitTime();
  row.onlineTime = IsOpen(state.noticeTimer) ? SecondsLeft(state.noticeTimer) : wait;
  row.SetOpen(false);
  row.durationTime = row.durationTimeStamp = 0;
  row.SetWeatherType(SunnyDay);
  SqliteMgr_Weather::UpdateOneData(kCampRow);
  StartNoticeTimer(wait, RainyDay);  // until the reply says what really comes
  weatherDebug.D("当前为雨天 持续时间到了 向服务器发送变为晴天");

  RecycleWeatherUI();
  // Derived from the old weather, which `ChangeWeather` overwrites; the transition then stays set
  // while that call updates the map.
  state.weatherChange = EndTransition(state.weather);
  ChangeWeather(SunnyDay, Report{});
}

// Runs when a chapter's countdown ends. It bypasses `ChangeWeather`, so no transition is set and
// nothing is reported, and the ambience is stopped explicitly.
void EndChapterWeather(int rowKey) {
  SqliteMgr_Weather::DeleteOneDataForKey(rowKey);
  RecycleWeatherUI();
  WeatherUICtrl::StopAmbience();
  state.weather = SunnyDay;
}

// Fills the camp's row from the server's schedule, creating the row if the local table has none.
// It only prepares data: `MainSceneHandle` turns the row into timers and a drawn weather when the
// camp loads.
void SetMainSenceWeatherChangeState() {
  if (!SqliteMgr_Weather::Find(kCampRow)) StartLevelWeather(kCampRow, SunnyDay, 0);
  const data::WeatherData& camp = state.campWeatherData;
  const auto current = static_cast<WeatherEnum>(camp.curtype());
  weatherDebug.D(Format("当前服务器天气:{0}", static_cast<int>(current)));
  weatherDebug.D(Format("当前服务器停止下雨的时间:{0}", camp.endtime()));
  weatherDebug.D(Format("玩家当前在线时间:{0}", PlayerModel::GameData().CumulativeOnlineTimeForSecond()));
  weatherDebug.D(Format("玩家当前将要下雨的在线时间:{0}", camp.afteronlinetime()));

  WeatherSqliteData& row = UseCampRow();
  // A mark of 0 leaves the wait that the row already holds.
  if (camp.afteronlinetime() != 0) row.onlineTime = NoticeSeconds();
  row.durationTime = row.durationTimeStamp = camp.endtime();
  const bool lasts = camp.endtime() > Now();
  if (lasts && current == SunnyDay) return Debug::LogError("天气在变更 ，但是天气类型是晴天");

  row.SetOpen(lasts);
  row.SetWeatherType(lasts ? current : SunnyDay);
  // Rain with an end of 1000, found at 1200, leaves a sunny row and a pending RainyDayToSunnyDay.
  // If the schedule was sunny already, `EndTransition` gives `Null` and nothing is pending.
  campWeatherChange = lasts ? WeatherChangeEnum::Null : EndTransition(current);
  if (campWeatherChange != WeatherChangeEnum::Null) weatherDebug.W("持续时间小于零 向服务器发送变为晴天");
}

// The schedule is stored first because the row is derived from it; the event comes last, so that
// listeners find both updated.
void LoadGameDataFromServer(const network::GetLoginDataResponse& serverData) {
  state.campWeatherData = serverData.game().camp().weather();
  SetMainSenceWeatherChangeState();
  Event_WeatherChange.Raise();
}

void MainSceneHandle() {
  WeatherSqliteData& row = UseCampRow();
  WeatherEnum weather = row.WeatherType();
  // Takes the pending end and clears it, so that it is applied and reported at one load only.
  state.weatherChange = std::exchange(campWeatherChange, WeatherChangeEnum::Null);
  row.onlineTime = NoticeSeconds();
  StartNoticeTimer(row.onlineTime, static_cast<WeatherEnum>(state.campWeatherData.nexttype()));
  StopLastTimer();

  // The stored end is a timestamp, so time spent away counts: an end of 1000 leaves 60 seconds at
  // 940, while at 1010 the weather is over and the second branch ends it.
  const std::int64_t remaining = row.durationTime - Now();
  if (weather != SunnyDay && remaining > 0) {
    StartLastTimer(remaining, kCampRow);
  } else if (weather != SunnyDay) {
    weatherDebug.W("当前缓存为晴天 但是下雨的持续时间不为零");
    // The exchange hands the old weather to `EndTransition` and leaves sunshine in `weather` for
    // the call below.
    state.weatherChange = EndTransition(std::exchange(weather, SunnyDay));
  }
  const bool hasEnded = state.weatherChange != WeatherChangeEnum::Null;
  // An ordinary load only draws the weather; a report goes out when one has ended.
  ChangeWeather(weather, hasEnded ? std::optional(Report{}) : std::nullopt);
}

void ChapterSceneHandle() {
  state.operateIndex = GameMgr::MapIndex();
  const auto level = TableDataMgr::GetSingleLevelTableData(state.operateIndex);
  // Rain set by the level's own table is drawn without starting a countdown, so no timer is set
  // here to end it.
  if (static_cast<WeatherEnum>(level->weatherType) == RainyDay) return ChangeWeather(RainyDay, std::nullopt);

  const Ref<WeatherSqliteData> row = SqliteMgr_Weather::Find(state.operateIndex);
  if (!row) return;
  state.sqlData = row;
  if (!row->Open() || row->durationTime < 1) return;
  state.weather = row->WeatherType();
  // A chapter's row holds seconds left: 90 saved on leaving means 90 again on return, however long
  // the player was away.
  StartLastTimer(row->durationTime, row->id);
  ShowCurrentWeather();
}

void OnMapLoadFinish() {
  StopWeatherAssociatedObject();
  if (GameMgr::GetGameState() == GameState::ChapterScene) ChapterSceneHandle();
  if (GameMgr::GetGameState() == GameState::MainScene) MainSceneHandle();
}

void OnGameStateLeave(GameState left, GameState) {
  // Saving has to precede the stops below, because it reads what the timers have left.
  if (left != GameState::MainScene) SaveSqlData();
  StopLastTimer();
  TimerMgr::CloseIfOpen(state.noticeTimer);
  RecycleWeatherUI();
  state.weather = SunnyDay;
  state.weatherChange = WeatherChangeEnum::Null;
}

void Initialize() {
  state = {};
  FollowCameraWithDrops();
  BaseCampTaskModel::Event_TaskRewardRecieve.Add(&Event_TaskRewardRecieveHandler);
  MapMgr::OnMapLoadFinish.Add(&OnMapLoadFinish);
  GameMgr::OnGameStateLeave.Add(&OnGameStateLeave);
  SoundMgr::Context().weather = Weather;
}

}  // namespace

WeatherEnum Weather() { return state.weather; }
WeatherChangeEnum WeatherChange() { return state.weatherChange; }
const data::WeatherData& CampWeatherData() { return state.campWeatherData; }
int OperateIndex() { return state.operateIndex; }
int NoticeTimer() { return state.noticeTimer; }
int LastTimer() { return state.lastTimer; }
bool IsWeatherRunning() { return IsOpen(state.lastTimer); }

bool ShowTip() {
  if (!state.sqlData) return false;
  if (IsWeatherRunning()) return true;
  // The test for an open timer matters: a closed one reads as 0 seconds and would pass the
  // comparison.
  return IsOpen(state.noticeTimer) && SecondsLeft(state.noticeTimer) <= ConstValue(GameConst::kWeatherTipSeconds);
}

float TipTime() { return ShowTip() ? SecondsLeft(IsWeatherRunning() ? state.lastTimer : state.noticeTimer) : 0; }

float NoticeTime() { return state.sqlData && !state.sqlData->Open() ? SecondsLeft(state.noticeTimer) : 0; }

void SaveSqlData() {
  if (!state.sqlData) return;
  if (IsWeatherRunning()) {
    const auto seconds = static_cast<std::int64_t>(SecondsLeft(state.lastTimer));
    // With 90 seconds left at 1000, the camp stores 1090 and a chapter stores 90, the forms that
    // `MainSceneHandle` and `ChapterSceneHandle` read back.
    state.sqlData->durationTime = state.operateIndex == kCampRow ? Now() + seconds : seconds;
  }
  if (IsOpen(state.noticeTimer)) state.sqlData->onlineTime = std::trunc(SecondsLeft(state.noticeTimer));
  SqliteMgr_Weather::UpdateOneData(state.operateIndex);
}

// The argument decides only what the UI draws; the objects built below follow `state.weather`,
// which this leaves alone.
void StartChangeWeather(WeatherEnum weather) {
  if (!weatherUICtrl) weatherUICtrl = weatherUICtrlPool.Get();
  weatherUICtrl->ShowUI(weather);
  StartDropToSence();
  const GameState scene = GameMgr::GetGameState();
  if (scene == GameState::MainScene || scene == GameState::ChapterScene || scene == GameState::FightingScene) {
    BuildWeatherAssociatedObject();
  }
}

// Callers set `state.weatherChange` beforehand if there is a transition. The new weather is stored
// first because `ShowCurrentWeather` reads it, and the transition is cleared last, once the map
// and the report are done.
void ChangeWeather(WeatherEnum weather, const std::optional<Report>& report) {
  state.weather = weather;
  RecycleAllWeatherDrop();
  ShowCurrentWeather();
  MapMgr::SetTimeForWeatherChange();
  if (report) Server_WeatherReadyData(weather, *report);
  state.weatherChange = WeatherChangeEnum::Null;
}

WeatherChangeEnum StartTransition(WeatherEnum weather) {
  if (weather == RainyDay) return WeatherChangeEnum::SunnyDayToRainyDay;
  if (weather == Windy) return WeatherChangeEnum::SunnyDayToWindy;
  return weather == Night ? WeatherChangeEnum::SunnyDayToNight : WeatherChangeEnum::Null;
}

WeatherChangeEnum EndTransition(WeatherEnum weather) {
  if (weather == RainyDay) return WeatherChangeEnum::RainyDayToSunnyDay;
  if (weather == Windy) return WeatherChangeEnum::WindyToSunnyDay;
  return weather == Night ? WeatherChangeEnum::NightToSunnyDay : WeatherChangeEnum::Null;
}

int WaitTime() {
  // Sunshine borrows the rain's interval.
  const WeatherEnum weather = state.weather == SunnyDay ? RainyDay : state.weather;
  return TableDataMgr::GetRandomValueFloat(
      TableDataMgr::GetSingleWeatherTableData(static_cast<int>(weather))->intervalTime);
}

// Dereferences the row without a test, so it must exist by now; `SetMainSenceWeatherChangeState`
// creates it when login data arrives. It also redirects `SaveSqlData` to the camp's row.
WeatherSqliteData& UseCampRow() {
  state.operateIndex = kCampRow;
  state.sqlData = SqliteMgr_Weather::Find(kCampRow);
  return *state.sqlData;
}

// Both terms are online time, not clock time: a mark of 5000 with 4700 seconds played gives 300.
// The result is negative once the mark has passed.
int SecondsToNextWeather() {
  return static_cast<int>(state.campWeatherData.afteronlinetime()) -
         PlayerModel::GameData().CumulativeOnlineTimeForSecond();
}

// A difference of 300 is returned as it is; 0 or -50 becomes 10.
int NoticeSeconds() { return SecondsToNextWeather() > 0 ? SecondsToNextWeather() : kOverdueSeconds; }

void StartNoticeTimer(float seconds, WeatherEnum next) {
  TimerMgr::CloseIfOpen(state.noticeTimer);
  state.noticeTimer = TimerMgr::StartOneTimerWithSecond(seconds, [next] { OnNoticeTimerOver(next); }, true);
}

void StartLastTimer(float seconds, int rowKey) {
  StopLastTimer();
  // The key is captured by value, so the countdown ends the weather of the row it was started for,
  // even if `operateIndex` has changed since.
  const auto onLastTimerOver = [rowKey] { rowKey == kCampRow ? EndCampWeather() : EndChapterWeather(rowKey); };
  state.lastTimer = TimerMgr::StartOneTimerWithSecond(seconds, onLastTimerOver, true);
}

int StopLastTimer() {
  // Read before the timer is closed, as a closed one would give 0. The fraction is dropped: 12.8
  // becomes 12.
  const int seconds = SecondsLeft(state.lastTimer);
  TimerMgr::CloseIfOpen(state.lastTimer);
  return seconds;
}

}  // namespace WeatherModel

void RegisterWeatherModel() {
  using namespace WeatherModel;
  ModelMgr::RegisterModel({.Initialize = Initialize,
                           .LoadGameDataFromLocal = SqliteMgr_Weather::LoadTable,
                           .LoadGameDataFromServer = LoadGameDataFromServer});
  // A manual reconnection runs the same handler as login data, so the camp's row is filled again
  // from the fresh schedule.
  ModelMgr::RegisterDisconnect(
      {.OnManualDisconnected = RecycleWeatherUI, .OnManualReconnection = LoadGameDataFromServer});
}
