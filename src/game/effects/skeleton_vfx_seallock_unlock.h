// The cloud of a seal as it bursts and drifts apart.
#pragma once

#include "base/handle.h"

class Node;

namespace SkeletonVFX_SeallockUnlock {

/// Plays under the node, and calls back when it is over.
void Show(Handle<Node> trans, Action callback);

}  // namespace SkeletonVFX_SeallockUnlock
