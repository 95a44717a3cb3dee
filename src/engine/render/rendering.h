// Draws the scene through its cameras.
#pragma once

#include "engine/assets/bitmap.h"

struct Frame;

namespace Rendering {

/// Sorts, culls and batches everything that the cameras see. Needs no GL; valid until the next call.
const Frame& BuildFrame();

/// Builds a frame and draws it into the current GL context, at the size of `Screen`. The caller presents it, which
/// flushes it; a frame that nothing presents is flushed at once unless `presented`.
void DrawFrame(bool presented = false);
/// What the last `DrawFrame` drew, until it is presented.
Bitmap ReadScreen();
/// Frees all that is held in the GL context; call it before the context ends. Another may follow.
void Shutdown();

struct Statistics {
  int drawCalls = 0;
  int triangles = 0;
};
/// Of the frame that was built last.
Statistics LastFrame();

}  // namespace Rendering
