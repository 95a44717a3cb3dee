// The timed activities that the server has announced.
#pragma once

#include "base/event.h"
#include "base/ref.h"
#include "data.pb.h"

enum class ActiveStatus { Open, Wait, WaitNoShow, Close };

/// One timed activity.
class ActivityBaseData {
 public:
  data::ActivityType Type() const;
  ActiveStatus CurrenStatus() const;
  /// Seconds to its start, and to its end.
  float GetWaitRemainingTime() const;
  float GetRemainingTime() const;
};

namespace ActivityModel {

bool IsOpen(data::ActivityType type);

inline Event<Ref<ActivityBaseData>> Event_ActivityDataRefresh;
inline Event<Ref<ActivityBaseData>> Event_ActivityClose;

}  // namespace ActivityModel
