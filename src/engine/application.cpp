#include "engine/application.h"

#include <SDL.h>

#include <thread>

#include "base/debug.h"
#include "engine/assets/assets.h"
#include "engine/audio/mixer.h"
#include "engine/input/input_feed.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/window.h"
#include "platform/folders.h"
#include "platform/tcp.h"

using namespace std::chrono_literals;

namespace Application {
namespace {

/// Pacing is the one thing that follows the machine's time even when a test has frozen the game's clock.
using RealClock = std::chrono::steady_clock;

constexpr auto kPausedWait = 100ms;
/// However low the target rate, a frame that input wakes comes no sooner than this after the one before.
constexpr auto kWokenFrameSpacing = std::chrono::nanoseconds(1s) / 60;

struct State {
  bool quit = false;
  bool restart = false;
  bool paused = false;
  int targetFrameRate = 60;
  int captureFrameRate = 0;
  bool wakeOnInput = false;
} state;

std::unique_ptr<AppWindow> window;
/// When the frame clock last moved on. The window's events come between frames, and are timed from there.
RealClock::time_point frameBegan = RealClock::now();

double FrameClockNow() {
  return Time::UnscaledNow() + std::chrono::duration<double>(RealClock::now() - frameBegan).count();
}

void FitScreenToWindow() {
  const glm::ivec2 size = window->SizeInPixels();
  Screen::SetSize(size.x, size.y);
}

/// Keeps frames to the target rate and measures them.
class Pacer {
 public:
  float WaitForFrame() {
    due_ = std::max(due_ + std::chrono::nanoseconds(1s) / state.targetFrameRate, RealClock::now());
    if (state.wakeOnInput) {
      std::this_thread::sleep_until(std::min(due_, last_ + kWokenFrameSpacing));
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(due_ - RealClock::now());
      if (left.count() > 0) window->PumpEvents(left);
      due_ = std::min(due_, RealClock::now());
    } else {
      std::this_thread::sleep_until(due_);
    }
    const RealClock::time_point now = RealClock::now();
    const std::chrono::duration<float> elapsed = now - std::exchange(last_, now);
    return state.captureFrameRate > 0 ? 1.f / state.captureFrameRate : elapsed.count();
  }

 private:
  RealClock::time_point last_ = RealClock::now();
  RealClock::time_point due_ = last_;
};

}  // namespace

void Open(const Options& options) {
  window = std::make_unique<AppWindow>(options);
  Assets::Open(Folders::Assets());
  state = {};
  if (options.offscreen) Mixer::UseNoDevice();
  FitScreenToWindow();
}

void Close() {
  Scene::Reset();
  InputFeed::Reset();
  Mixer::Close();
  Rendering::Shutdown();
  window.reset();
}

bool IsOpen() { return window != nullptr; }

void Run() {
  Pacer pacer;
  InputFeed::SetClock(&FrameClockNow);
  while (!state.quit) {
    if (state.paused) {
      window->PumpEvents(kPausedWait);
      Tcp::Poll();
      pacer = {};
      continue;
    }
    const float seconds = pacer.WaitForFrame();
    window->PumpEvents();
    // The drawing library's buffers went with the display: a frame more would draw into memory that is gone.
    if (window->DisplayLost()) break;
    FitScreenToWindow();
    if (state.paused) continue;
    frameBegan = RealClock::now();
    // A frame flushed before it is presented is drawn by software GL on threads of its own while the frame ends, and
    // those threads crashed the game when the display went away meanwhile. Presenting the frame flushes it and waits.
    RunFrame(seconds, window->ShowsOnADisplay() ? Drawing::Present : Drawing::Draw);
    window->Present();
  }
  Scene::NotifyQuit();
}

void RunFrame(float seconds, Drawing drawing) {
  Tcp::Poll();
  Scene::BeginFrame(seconds);
  InputFeed::BeginFrame();
  Scene::UpdateFrame();
  if (drawing != Drawing::Skip) Debug::Contain([=] { Rendering::DrawFrame(drawing == Drawing::Present); });
  Scene::EndFrame();
}

void Quit() { state.quit = true; }
void Restart() { state.quit = state.restart = true; }
bool QuitRequested() { return state.quit; }
bool RestartRequested() { return state.restart; }

void SetPaused(bool paused) {
  if (std::exchange(state.paused, paused) == paused) return;
  Tcp::Poll();  // The game asks at once whether its connection has survived.
  Mixer::SetPaused(paused);
  Scene::NotifyPause(paused);
}

bool IsPaused() { return state.paused; }

void FitOffscreenWindowToScreen() { window->FitOffscreen({Screen::Width(), Screen::Height()}); }

int TargetFrameRate() { return state.targetFrameRate; }
void SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = std::max(framesPerSecond, 1); }
void SetWakeOnInput(bool wake) { state.wakeOnInput = wake; }
void SetCaptureFrameRate(int framesPerSecond) { state.captureFrameRate = framesPerSecond; }
void SetKeepScreenAwake(bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

}  // namespace Application
