// The desktop window with its GL context; it feeds its events to `Input`. Only the application uses it.
#pragma once

#include <chrono>
#include <optional>

#include "engine/application.h"

struct SDL_Window;
union SDL_Event;

class AppWindow {
 public:
  explicit AppWindow(const Application::Options& options);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  /// Hands on what has happened, after waiting up to `patience` for something to.
  void PumpEvents(std::chrono::milliseconds patience = {});
  glm::ivec2 SizeInPixels() const;
  void Present();
  /// Whether the display has gone; nothing may be drawn then.
  bool DisplayLost() const;
  /// Whether presenting a frame swaps it onto a display, rather than into memory.
  bool ShowsOnADisplay() const { return !offscreen_; }
  /// Gives a window without a display that size of drawing surface; a window on a display keeps the size that its user
  /// gives it.
  void FitOffscreen(glm::ivec2 size);

 private:
  void Create(const Application::Options& options);
  void Destroy();
  void Dispatch(const SDL_Event& event);
  void DispatchWindowEvent(const SDL_Event& event);
  void FollowTextEntry();
  /// Pixels for each of the window system's own units.
  Vec2 PixelDensity() const;
  Vec2 FromWindow(int x, int y) const;

  SDL_Window* window_ = nullptr;
  bool offscreen_ = false;
  void* context_ = nullptr;
  std::optional<Rect> caret_;
};
