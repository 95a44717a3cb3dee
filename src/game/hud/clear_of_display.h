// How a bubble over the map keeps whole in the window and clear of the display's buttons, counters and bars, as the
// tips of the seals and of the map's objects do.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "engine/scene/node.h"

class Canvas;
class RectTransform;

namespace ClearOfDisplay {

/// How far a bubble keeps from the display's widgets and from the window's edges, in pixels.
inline constexpr float kClearance = 8;

/// The display of the map in play: the screen at the bottom of the stack. Empty when none is shown.
Handle<Node> MapDisplay();

/// The boxes of what the display draws and a player sees there, on the screen, but for anything as large as the
/// window, which lies behind it, and a lesson's overlay that hangs from one of its widgets: its words and arrow are no
/// button, counter or bar, and a tip kept clear of them would stand far from its place, over open land, for as long as
/// the lesson waits. A light that plays around a widget, or a widget faded out or clear, keeps nothing away.
const std::vector<Rect>& DisplayBoxes(const Handle<Node>& display);

/// How far to move what draws at `drawn` on the screen, in pixels, so that it lies whole in the window and clear of the
/// display's widgets: as little as that takes, away from the window's edge nearest each widget in its way, so that it
/// slides along the bars and columns of the display as the map moves under them. Nothing for what would lie wholly
/// outside the window, which goes with the map.
Vec2 Shift(const Rect& drawn, const Handle<Node>& display);

/// How far to move what draws at `drawn` on the screen, in pixels, so that it lies whole in the window and clear of
/// each of `boxes`, as `Shift` does.
Vec2 ClearOf(const Rect& drawn, const std::vector<Rect>& boxes);

/// What a rect of the world covers on the screen, through that canvas.
Rect OnScreen(const Canvas& canvas, const Rect& world);

/// Puts a bubble's tail, which hangs from the middle of its foot, under that point of the screen, as far along the
/// bubble as it goes while it keeps `inset` from either end, in the bubble's units.
void PointTail(RectTransform& tail, Vec2 point, float inset);

}  // namespace ClearOfDisplay
