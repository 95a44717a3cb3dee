#include "engine/lost_display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>

namespace LostDisplay {
namespace {

std::atomic<bool> lost = false;

/// The library's own handler would print, then end the process with `exit`, whose destructors then wait for the dead
/// display.
int OnBrokenConnection(Display*) {
  lost = true;
  return 0;
}

/// Returning keeps the library from ending the process; its calls on the display return at once from now on.
void OnBrokenDisplay(Display*, void*) { lost = true; }

/// Taken from the library that the window system already uses, so that the game needs no link of its own to it.
template <class Function>
Function* Find(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_DEFAULT, name));
}

}  // namespace

void Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const auto setHandler = Find<decltype(XSetIOErrorHandler)>("XSetIOErrorHandler");
  const auto setExitHandler = Find<decltype(XSetIOErrorExitHandler)>("XSetIOErrorExitHandler");
  if (!setHandler || !setExitHandler) return;
  setHandler(OnBrokenConnection);
  setExitHandler(info.info.x11.display, OnBrokenDisplay, nullptr);
}

bool IsLost() { return lost; }

}  // namespace LostDisplay
