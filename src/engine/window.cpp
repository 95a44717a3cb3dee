#include "engine/window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "base/debug.h"
#include "engine/input/input_feed.h"
#include "engine/lost_display.h"
#include "platform/device.h"

namespace {

constexpr glm::ivec2 kSmallestWindow{480, 270};
constexpr float kPlainDotsPerInch = 96;
constexpr int kStencilBits = 8;
constexpr std::chrono::milliseconds kPollInterval{10};
constexpr const char* kNoDisplay = "there is no display to open a window on";

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

Key KeyAfter(Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); }

Key KeyOf(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return KeyAfter(Key::A, code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return KeyAfter(Key::Alpha0, code - SDLK_0);
  if (code >= SDLK_F1 && code <= SDLK_F12) return KeyAfter(Key::F1, code - SDLK_F1);
  static constexpr std::pair<SDL_Keycode, Key> kNamed[] = {
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_TAB, Key::Tab},
      {SDLK_SPACE, Key::Space},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_DELETE, Key::Delete},
      {SDLK_LEFT, Key::LeftArrow},
      {SDLK_RIGHT, Key::RightArrow},
      {SDLK_UP, Key::UpArrow},
      {SDLK_DOWN, Key::DownArrow},
      {SDLK_HOME, Key::Home},
      {SDLK_END, Key::End},
      {SDLK_PAGEUP, Key::PageUp},
      {SDLK_PAGEDOWN, Key::PageDown},
      {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_RSHIFT, Key::RightShift},
      {SDLK_LCTRL, Key::LeftControl},
      {SDLK_RCTRL, Key::RightControl},
      {SDLK_LALT, Key::LeftAlt},
      {SDLK_RALT, Key::RightAlt},
  };
  for (const auto& [named, key] : kNamed) {
    if (named == code) return key;
  }
  return Key::None;
}

void FeedKey(const SDL_KeyboardEvent& event) {
  const Key key = KeyOf(event.keysym.sym);
  if (key != Key::None) event.state == SDL_PRESSED ? InputFeed::KeyDown(key) : InputFeed::KeyUp(key);
}

/// When an event came, on the frame clock: it may have waited for the frame that takes it in.
double WhenItCame(Uint32 timestamp) {
  constexpr double kPerSecond = 1000;
  const Uint32 now = SDL_GetTicks();
  return InputFeed::Now() - (now > timestamp ? now - timestamp : 0) / kPerSecond;
}

void FeedButton(const SDL_MouseButtonEvent& event) {
  if (event.button > SDL_BUTTON_RIGHT) return;
  const MouseButton button = event.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                             : event.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                : MouseButton::Middle;
  const double at = WhenItCame(event.timestamp);
  event.state == SDL_PRESSED ? InputFeed::MouseDown(button, at) : InputFeed::MouseUp(button, at);
}

void FeedFinger(const SDL_TouchFingerEvent& event, Vec2 screenSize) {
  // A touchpad's fingers are not on the screen.
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  const Vec2 position = Vec2(event.x, 1 - event.y) * screenSize;
  if (event.type == SDL_FINGERDOWN) return InputFeed::FingerDown(event.fingerId, position, WhenItCame(event.timestamp));
  InputFeed::FingerMove(event.fingerId, position);
  if (event.type == SDL_FINGERUP) InputFeed::FingerUp(event.fingerId, WhenItCame(event.timestamp));
}

void StartVideo(bool offscreen) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  } else if (!SDL_getenv("SDL_VIDEODRIVER")) {
    // Left to itself, the library would fall back to drawing where nobody can see it.
    const bool x11 = SDL_getenv("DISPLAY");
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!x11 && !wayland) throw std::runtime_error(kNoDisplay);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(kNoDisplay);
}

/// Text entry opens with each press, since the press may give a field the caret: the library turns keys into text only
/// while it is open, and does so as it reads them from the window system, so that keys which came in with the press
/// would be read before the field had taken the caret. `FollowTextEntry` closes it again if no field took it.
int OpenTextEntryOnPress(void*, SDL_Event* event) {
  if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_FINGERDOWN) {
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  }
  return 1;
}

/// A window larger than the display's room is made as large as the room holds, in the shape that was asked for as far
/// as the smallest window allows: the window system would otherwise centre it over the display's edges, and the buttons
/// along its own edges would lie where no pointer reaches.
glm::ivec2 FitToDisplay(glm::ivec2 size) {
  SDL_Rect room;
  if (size.x <= 0 || size.y <= 0 || SDL_GetDisplayUsableBounds(0, &room) != 0 || room.w <= 0 || room.h <= 0)
    return size;
  const float scale = std::min({1.f, static_cast<float>(room.w) / static_cast<float>(size.x),
                                static_cast<float>(room.h) / static_cast<float>(size.y)});
  return glm::max(glm::ivec2(glm::vec2(size) * scale), glm::ivec2(1));
}

SDL_Window* OpenWindow(const char* title, glm::ivec2 size) {
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) Fail("cannot open a window");
  return window;
}

}  // namespace

AppWindow::AppWindow(const Application::Options& options) : offscreen_(options.offscreen) {
  StartVideo(options.offscreen);
  try {
    Create(options);
  } catch (...) {
    Destroy();
    throw;
  }
}

AppWindow::~AppWindow() { Destroy(); }

void AppWindow::Create(const Application::Options& options) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
  window_ = OpenWindow(options.title.c_str(), options.offscreen ? options.size : FitToDisplay(options.size));
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) Fail("OpenGL ES 3 is not available");
  SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
  SDL_SetWindowMinimumSize(window_, kSmallestWindow.x, kSmallestWindow.y);
  SDL_StopTextInput();
  // A screen keyboard would come up at every press.
  if (!SDL_HasScreenKeyboardSupport()) SDL_AddEventWatch(OpenTextEntryOnPress, nullptr);
  LostDisplay::Watch(window_);
  // Monitors often misreport their size; the desktop's own scale is what the user chose.
  Device::Facts().dotsPerInch = kPlainDotsPerInch * PixelDensity().x;
}

void AppWindow::FitOffscreen(glm::ivec2 size) {
  if (!offscreen_ || SizeInPixels() == size) return;
  // The offscreen driver keeps the surface that a window was made with, so a new window of the new size takes over the
  // context, with all that it holds.
  SDL_Window* resized = OpenWindow(SDL_GetWindowTitle(window_), size);
  if (SDL_GL_MakeCurrent(resized, context_) != 0) {
    SDL_DestroyWindow(resized);
    Fail("cannot draw into a window of the new size");
  }
  SDL_DestroyWindow(std::exchange(window_, resized));
}

void AppWindow::Destroy() {
  // Hiding the window would wait for an answer of the dead display for good; the process's end takes them both.
  if (LostDisplay::IsLost()) return;
  SDL_DelEventWatch(OpenTextEntryOnPress, nullptr);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void AppWindow::PumpEvents(std::chrono::milliseconds patience) {
  FollowTextEntry();
  // Polled rather than waited for: while the library waits, an event from another thread wakes it through a second
  // connection to the display, whose loss would end the process at once, before the game had kept what was done.
  for (const auto until = std::chrono::steady_clock::now() + patience;
       !SDL_PollEvent(nullptr) && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(kPollInterval);
  }
  for (SDL_Event event; SDL_PollEvent(&event);) Dispatch(event);
  // A window whose display has gone is closed as by its player, so that what was done is kept.
  if (LostDisplay::IsLost() && !Application::QuitRequested()) {
    Debug::LogWarning("窗口所在的显示已断开，游戏结束");
    Application::Quit();
  }
}

glm::ivec2 AppWindow::SizeInPixels() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void AppWindow::Present() {
  if (!LostDisplay::IsLost()) SDL_GL_SwapWindow(window_);
}

bool AppWindow::DisplayLost() const { return LostDisplay::IsLost(); }

void AppWindow::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_WINDOWEVENT:
      return DispatchWindowEvent(event);
    case SDL_MOUSEMOTION:
      return InputFeed::MouseMove(FromWindow(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      InputFeed::MouseMove(FromWindow(event.button.x, event.button.y));
      return FeedButton(event.button);
    case SDL_MOUSEWHEEL:
      return InputFeed::Wheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return FeedFinger(event.tfinger, SizeInPixels());
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return FeedKey(event.key);
    case SDL_TEXTINPUT:
      return InputFeed::Text(event.text.text);
    case SDL_TEXTEDITING:
      return InputFeed::Composition(event.edit.text);
    case SDL_TEXTEDITING_EXT:
      InputFeed::Composition(event.editExt.text);
      return SDL_free(event.editExt.text);
  }
}

void AppWindow::DispatchWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      return Application::SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return Application::SetPaused(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::SetPaused(false);  // Some desktops bring a window back with no other word.
      return InputFeed::Focus(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return InputFeed::Focus(false);
  }
}

void AppWindow::FollowTextEntry() {
  const std::optional<Rect> caret = InputFeed::TextCaret();
  if (!caret && SDL_IsTextInputActive()) SDL_StopTextInput();
  if (caret == caret_) return;
  if (caret) {
    const glm::ivec2 corner = Vec2(caret->min.x, SizeInPixels().y - caret->max.y) / PixelDensity();
    const glm::ivec2 size = caret->Size() / PixelDensity();
    const SDL_Rect area{corner.x, corner.y, size.x, size.y};
    SDL_SetTextInputRect(&area);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  }
  caret_ = caret;
}

Vec2 AppWindow::PixelDensity() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return Vec2(SizeInPixels()) / Vec2(glm::max(size, 1));
}

Vec2 AppWindow::FromWindow(int x, int y) const {
  const Vec2 fromTop = (Vec2(x, y) + 0.5f) * PixelDensity();
  return {fromTop.x, SizeInPixels().y - fromTop.y};
}
