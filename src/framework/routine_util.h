// Runs routines that outlive the screen or model that started them. Main thread only.
#pragma once

#include "engine/scene/routine.h"

namespace RoutineUtil {

/// `callback` follows the routine's end in the same frame.
void DoRoutine(Routine routine, Action callback = {});
/// Abandons them all, web requests included; none calls back.
void DoStopAllRoutine();

}  // namespace RoutineUtil
