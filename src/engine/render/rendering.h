// Draws the scene into the application's GL context.
#pragma once

struct Bitmap;

namespace Rendering {

/// Draws what every camera sees, at the screen's size.
void DrawFrame();
/// What the last `DrawFrame` drew, until it is presented.
Bitmap ReadScreen();
/// Frees everything that lives in the GL context, which is about to go. Another context may follow.
void Shutdown();

}  // namespace Rendering
