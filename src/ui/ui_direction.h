// Which way a list or a bar runs.
#pragma once

#include "base/geometry.h"
#include "engine/scene/attributes.h"

enum class UiDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// 0 for x and 1 for y.
constexpr int AxisOf(UiDirection direction) { return direction <= UiDirection::RightToLeft ? 0 : 1; }

/// +1 if it runs with its axis, -1 if against it.
constexpr float SignOf(UiDirection direction) {
  return direction == UiDirection::LeftToRight || direction == UiDirection::BottomToTop ? 1 : -1;
}

/// The side of a unit square that it starts from.
inline Rect StartEdgeOf(UiDirection direction) {
  const int axis = AxisOf(direction);
  Rect edge{Vec2(0), Vec2(1)};
  edge.min[axis] = edge.max[axis] = SignOf(direction) > 0 ? 0 : 1;
  return edge;
}

inline void ReadDirection(Attributes& attributes, UiDirection& direction) {
  attributes.Read("direction", direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
}
