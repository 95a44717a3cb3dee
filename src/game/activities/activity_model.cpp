/*
 * Keeps one record for each announced activity type and lets timers drive its status. A summary
 * from the server clears the old records, and `Announce` then fills and starts new ones: a
 * countdown to the start, followed by one to the end. The status is not stored but read from which
 * timer is running, so closing the timers is what closes an activity. Listeners hear of an
 * announcement or an opening through the refresh event, and of an end through the close event.
 */
#include "game/activities/activity_model.h"

#include "base/ordered_map.h"
#include "framework/timer_mgr.h"
#include "game/app/model_mgr.h"
#include "net/server_callback.h"
#include "network.pb.h"

namespace {

constexpr float kShownBeforeStartSeconds = 8 * 60 * 60;

bool IsCounting(int timer) { return TimerMgr::GetTimerStatus(timer) != TimerStatus::Closed; }
float SecondsLeft(int timer) { return IsCounting(timer) ? TimerMgr::GetRemainTimeToSecond(timer) : 0; }

/// 0 for a time that has come.
float SecondsUntil(std::int64_t time) { return std::max(0.f, static_cast<float>(time - TimerMgr::TimestampSecond())); }

/// The server's schedule goes on while the game is paused.
int StartTimer(float seconds, Action callback) {
  return TimerMgr::StartOneTimerWithSecond(seconds, std::move(callback), /*compensation=*/false);
}

}  // namespace

void ActivityBaseData::Init(data::ActivitySummaryData summary) {
  ResetData();
  serverActivityData_ = std::move(summary);
  activityWaitRemainingTime = SecondsUntil(serverActivityData_.starttime());
  activityLastRemainingTime = SecondsUntil(serverActivityData_.endtime());
}

void ActivityBaseData::ResetData() {
  CloseActivity();
  serverActivityData_.Clear();
  activityWaitRemainingTime = activityLastRemainingTime = 0;
}

// The durations were measured in `Init`, so this has to follow it at once. For an activity already
// over both are 0, no timer starts and the status reads `Close`.
void ActivityBaseData::StartActivityData() {
  CloseActivity();
  if (activityWaitRemainingTime > 0) return OpenWaitTimer();
  if (activityLastRemainingTime > 0) OpenLastTimer();
}

// With a start in 100 s and an end in 400 s, `Init` leaves 400 for the end; measured again when
// this timer fires, it is 300, the true length of the second countdown.
void ActivityBaseData::OpenWaitTimer() {
  activityWaitTimer_ = StartTimer(activityWaitRemainingTime, [this] {
    activityWaitTimer_ = 0;
    // An activity that has begun is open until its end.
    activityLastRemainingTime = SecondsUntil(serverActivityData_.endtime());
    // Opened before the event, so that a listener who asks for the status gets `Open`.
    if (activityLastRemainingTime > 0) OpenLastTimer();
    if (Event_ActivityWaitTimeEnd) Event_ActivityWaitTimeEnd();
  });
}

void ActivityBaseData::OpenLastTimer() {
  activityLastTimer_ = StartTimer(activityLastRemainingTime, [this] {
    activityLastTimer_ = 0;
    if (Event_ActivityLastTimeEnd) Event_ActivityLastTimeEnd();
  });
}

void ActivityBaseData::CloseActivity() {
  TimerMgr::CloseIfOpen(std::exchange(activityWaitTimer_, 0));
  TimerMgr::CloseIfOpen(std::exchange(activityLastTimer_, 0));
}

ActiveStatus ActivityBaseData::CurrenStatus() const {
  // A wait of 28800 s or more gives `WaitNoShow`, one of 28799 s gives `Wait`.
  if (IsCounting(activityWaitTimer_))
    return GetWaitRemainingTime() >= kShownBeforeStartSeconds ? ActiveStatus::WaitNoShow : ActiveStatus::Wait;
  return IsCounting(activityLastTimer_) ? ActiveStatus::Open : ActiveStatus::Close;
}

float ActivityBaseData::GetWaitRemainingTime() const { return SecondsLeft(activityWaitTimer_); }
float ActivityBaseData::GetRemainingTime() const { return SecondsLeft(activityLastTimer_); }

namespace ActivityModel {
namespace {

/// A record leaves only with its timers closed, since they point to it.
OrderedMap<data::ActivityType, Ref<ActivityBaseData>> curentActivityDic;

void Announce(const data::ActivitySummaryData& summary) {
  const data::ActivityType type = summary.type();
  // A type listed twice keeps its record and handlers, and the later summary wins. The handlers
  // capture the type and look the record up, since a `Ref` stored in the record's own handler
  // would keep it alive.
  if (curentActivityDic.Add(type, MakeRef<ActivityBaseData>())) {
    ActivityBaseData& added = *curentActivityDic.at(type);
    added.Event_ActivityWaitTimeEnd = [type] { Event_ActivityDataRefresh.Raise(curentActivityDic.at(type)); };
    added.Event_ActivityLastTimeEnd = [type] { CloseOneActivity(curentActivityDic.at(type)); };
  }
  const Ref<ActivityBaseData> activity = curentActivityDic.at(type);
  activity->Init(summary);
  activity->StartActivityData();
  Event_ActivityDataRefresh.Raise(activity);
}

}  // namespace

ActiveStatus GetActivityStatus(data::ActivityType type) {
  const auto activity = curentActivityDic.ValueOr(type);
  return activity ? activity->CurrenStatus() : ActiveStatus::Close;
}

float GetRemainingTime(data::ActivityType type) {
  const auto activity = curentActivityDic.ValueOr(type);
  return activity ? activity->GetRemainingTime() : 0;
}

float GetRemainingWaitTime(data::ActivityType type) {
  const auto activity = curentActivityDic.ValueOr(type);
  return activity ? activity->GetWaitRemainingTime() : 0;
}

Ref<ActivityBaseData> GetActivity(data::ActivityType type) { return curentActivityDic.ValueOr(type); }

ActivityAppearType GetActivityType(data::ActivityType type) {
  const bool onMap =
      type == data::ActivityTypeNautical || type == data::ActivityTypeWeather || type == data::ActivityTypeLuckyTree;
  return onMap ? ActivityAppearType::BaseCamp : ActivityAppearType::BaseCampUI;
}

ServerCallback ServerCallBackHandler() {
  return OnReply<network::GetActivitySummaryDataResponse>([](const auto& reply) {
    ClearData();
    for (const data::ActivitySummaryData& summary : reply.openlist()) Announce(summary);
  });
}

// Works on the stored record of that type, which may not be the one passed in. The record stays in
// the dictionary and reads `Close` until a new summary or a logout clears it.
void CloseOneActivity(const Ref<ActivityBaseData>& activity) {
  const auto known = curentActivityDic.ValueOr(activity->Type());
  if (!known) return;
  known->CloseActivity();
  Event_ActivityClose.Raise(known);
}

void ClearData() {
  // Others may still hold a record from `GetActivity`; once reset it has no timers and reads
  // `Close`.
  for (const auto& [type, activity] : curentActivityDic) activity->ResetData();
  curentActivityDic.clear();
}

}  // namespace ActivityModel

void RegisterActivityModel() { ModelMgr::RegisterLogout({.Logout = ActivityModel::ClearData}); }
