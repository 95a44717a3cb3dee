// The timed activities that the server has announced. The game never asks for them, so in play all read as closed.
#pragma once

#include "base/event.h"
#include "base/handle.h"
#include "base/ref.h"
#include "data.pb.h"

class ServerCallback;

/// One that starts in eight hours or more is not shown yet.
enum class ActiveStatus { Open, Wait, WaitNoShow, Close };
/// Where an activity's entrance belongs: on the map, or on the HUD.
enum class ActivityAppearType { BaseCamp, BaseCampUI };

/// One timed activity and its two countdowns.
class ActivityBaseData {
 public:
  Action Event_ActivityWaitTimeEnd;
  Action Event_ActivityLastTimeEnd;

  /// Counts both countdowns from now.
  void Init(data::ActivitySummaryData summary);
  /// Closes its timers and forgets its summary.
  void ResetData();
  /// Starts the countdown to its start, or else the one to its end.
  void StartActivityData();
  void CloseActivity();

  data::ActivityType Type() const { return serverActivityData_.type(); }
  const data::ActivitySummaryData& ServerActivityData() const { return serverActivityData_; }
  ActiveStatus CurrenStatus() const;
  bool IsOpenAs(data::ActivityType type) const { return Type() == type && CurrenStatus() == ActiveStatus::Open; }
  /// Seconds to its start, and to its end; 0 unless that countdown is running.
  float GetWaitRemainingTime() const;
  float GetRemainingTime() const;

 private:
  void OpenWaitTimer();
  void OpenLastTimer();

  data::ActivitySummaryData serverActivityData_;
  /// Seconds from `Init` to its start and to its end, 0 for a time that has come.
  float activityWaitRemainingTime = 0;
  float activityLastRemainingTime = 0;
  int activityWaitTimer_ = 0;
  int activityLastTimer_ = 0;
};

namespace ActivityModel {

/// An activity has been announced, or has opened.
inline Event<Ref<ActivityBaseData>> Event_ActivityDataRefresh;
inline Event<Ref<ActivityBaseData>> Event_ActivityClose;

ActiveStatus GetActivityStatus(data::ActivityType type);
inline bool IsOpen(data::ActivityType type) { return GetActivityStatus(type) == ActiveStatus::Open; }
float GetRemainingTime(data::ActivityType type);
float GetRemainingWaitTime(data::ActivityType type);
ActivityAppearType GetActivityType(data::ActivityType type);
/// The record of that type, open or not, or none when it was never announced.
Ref<ActivityBaseData> GetActivity(data::ActivityType type);

/// The handler of a summary, which replaces all that was announced before.
ServerCallback ServerCallBackHandler();
void CloseOneActivity(const Ref<ActivityBaseData>& activity);
void ClearData();

}  // namespace ActivityModel
