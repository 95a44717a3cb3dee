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
Function* Find(const char* name, void* library = RTLD_DEFAULT) {
  return reinterpret_cast<Function*>(::dlsym(library, name));
}

/// The library ends the process when a connection breaks unless that connection has a handler of its own, which it
/// reads before it calls the handler for all connections: so each gets one as it opens.
void Guard(Display* display) {
  if (const auto setExitHandler = Find<decltype(XSetIOErrorExitHandler)>("XSetIOErrorExitHandler")) {
    setExitHandler(display, OnBrokenDisplay, nullptr);
  }
}

}  // namespace

void Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const auto setHandler = Find<decltype(XSetIOErrorHandler)>("XSetIOErrorHandler");
  if (!setHandler) return;
  setHandler(OnBrokenConnection);
  Guard(info.info.x11.display);
}

bool IsLost() { return lost; }

}  // namespace LostDisplay

/// Every connection to a display that this process opens, the window system's second one too (which it opens beside the
/// window's and closes as it ends), breaks without ending the process.
extern "C" Display* XOpenDisplay(const char* name) {
  static const auto open = LostDisplay::Find<decltype(XOpenDisplay)>("XOpenDisplay", RTLD_NEXT);
  Display* display = open ? open(name) : nullptr;
  if (display) LostDisplay::Guard(display);
  return display;
}
