// The timer bar of a creature at work.
#pragma once

#include "engine/scene/component.h"

class ProgressBar : public Component {};

namespace PoolMgr {

/// Does nothing for an empty handle.
void RecycleProgressBar(Handle<ProgressBar> bar);

}  // namespace PoolMgr
