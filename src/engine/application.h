// The running program: its window, its frame loop, and pausing and ending it.
#pragma once

#include <string>

#include "base/geometry.h"

namespace Application {

struct Options {
  std::string title;
  glm::ivec2 size{1334, 750};
  /// Draws into memory and plays no sound, so that neither a display nor a sound device is needed.
  bool offscreen = false;
};

/// Opens the window with its GL context. Throws, with a line for the user, when that cannot be had.
void Open(const Options& options);
/// Destroys the scene and closes the window.
void Close();
bool IsOpen();

/// Runs frames in real time until `Quit`, `Restart` or the closing of the window, then tells the scene that it ends.
void Run();

/// `Present` draws for a window that shows the frame on a display, and so flushes and waits for the drawing itself.
enum class Drawing { Skip, Draw, Present };
/// One frame: socket completions, `Scene::BeginFrame`, input, `Scene::UpdateFrame`, drawing, `Scene::EndFrame`.
void RunFrame(float seconds, Drawing drawing);

/// Both take effect after this frame.
void Quit();
void Restart();
bool QuitRequested();
bool RestartRequested();

/// The window is minimised or back; losing the focus is no pause. No frames run meanwhile.
void SetPaused(bool paused);
bool IsPaused();

/// A window that draws into memory takes the screen's size, which whoever drives it may have set on its own; one on a
/// display is left alone, since the screen follows it.
void FitOffscreenWindowToScreen();

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
/// With it on, the window's first event ends the wait for the next frame, however low the target rate, so that a
/// program that draws few frames while nobody uses it still answers at once and sees a short press as held.
void SetWakeOnInput(bool wake);
/// Makes every frame last 1 / rate of game time, however long it takes, for recording. 0 goes back to real time.
void SetCaptureFrameRate(int framesPerSecond);
void SetKeepScreenAwake(bool awake);

}  // namespace Application
