// Hands work from any thread to the main thread.
#pragma once

#include "base/handle.h"

namespace ThreadUtil {

/// Makes the node that runs the queue. Call it at start-up: only a post from the main thread could make it later.
void Initialize();

/// Actions run in the order they were posted, at the next update; one posted by another still runs in that frame.
void QueueActionToMainThread(Action action);

}  // namespace ThreadUtil
