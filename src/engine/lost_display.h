// Notices when the window's display goes away, as a remote or virtual display can, so that the game can end
// cleanly instead of waiting on a connection that will never answer again.
#pragma once

struct SDL_Window;

namespace LostDisplay {

/// From now on a display connection that breaks is told of here. None ends the process from inside the window system's
/// library, whichever of them breaks. Only X11 windows can lose their display this way; for others this does nothing.
void Watch(SDL_Window* window);
/// Whether the connection to the window's display has broken. After that, nothing may ask the display to wait for
/// anything: the window and its context are left to the end of the process.
bool IsLost();

}  // namespace LostDisplay
