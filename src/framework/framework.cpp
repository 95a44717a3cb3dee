/*
 * Sets the drawing order first, then starts the main-thread queue.
 */
#include "framework/framework.h"

#include "framework/com_util/layers.h"
#include "framework/thread_util.h"

void Framework::Initialize() {
  ComUtil::OrderSortingLayers();
  ThreadUtil::Initialize();
}
