// Where the map's heads-up display covers the screen, so that tips of the map can step aside there rather than
// show through the gaps between its buttons.
#pragma once

#include "base/geometry.h"

namespace Hud {

/// Whether a rectangle of the screen, in pixels, meets a picture of the heads-up display that is shown.
bool CoversOnScreen(const Rect& screenRect);

}  // namespace Hud
