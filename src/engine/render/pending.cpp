/*
 * Drawing and shutdown do nothing here; reading the screen gives a bitmap of its size.
 */
#include "base/pending.h"

#include "engine/assets/bitmap.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"

PENDING void Rendering::DrawFrame() {}
PENDING Bitmap Rendering::ReadScreen() { return {Screen::Width(), Screen::Height()}; }
PENDING void Rendering::Shutdown() {}
