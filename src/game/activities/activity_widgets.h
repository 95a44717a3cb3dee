// What the screens of several activities do to their widgets.
#pragma once

#include "engine/scene/node.h"
#include "engine/skeleton/animator.h"

/// One pulse, if the widget is shown.
inline void Highlight(const Component& widget) {
  if (widget.GetNode().ActiveInHierarchy()) widget.GetNode().GetOrAddComponent<Animator>()->SetTrigger("Highlighted2");
}
