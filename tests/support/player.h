// Plays the running client in a test: passes virtual time, touches, types and takes pictures.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/handle.h"
#include "engine/assets/bitmap.h"
#include "engine/input/input.h"
#include "engine/input/key.h"

class Backend;
class Node;

using namespace std::chrono_literals;

/// What the screen showed.
struct Screenshot {
  /// From the lower left corner, like every position on the screen.
  Color At(int x, int y) const;

  Bitmap bitmap;
};

/// Positions are screen pixels from the lower left corner; the screen is 1334 x 750. Frames last 1/60 s, and are drawn
/// only for a picture. A step that cannot be done fails the test at the caller's line and ends it.
class Player {
 public:
  using Seconds = std::chrono::duration<double>;
  using Where = std::source_location;

  static constexpr Seconds kFrame{1.0 / 60};

  // Time. It stands still while a socket, an HTTP call or a worker is busy, and while the server owes an answer that
  // a judge works out.

  void Step(int frames = 1);
  void RunFor(Seconds duration);
  /// In frames of that length, as a busy machine draws them.
  void RunFor(Seconds duration, Seconds frame);
  /// Crosses a long time in frames of several seconds, which still keep the heartbeat alive.
  void Skip(Seconds duration);
  void WaitUntil(const std::function<bool()>& condition, Seconds limit = 60s, Where where = Where::current());

  // Fingers. Each call runs the frames that it takes.

  void Press(Vec2 position, int finger = 0);
  void MoveTo(Vec2 position, Seconds duration = 200ms, int finger = 0);
  void Release(int finger = 0);
  void Tap(Vec2 position);
  void LongPress(Vec2 position, Seconds duration = 800ms);
  /// Rests before it lets go, so nothing glides on.
  void Drag(Vec2 from, Vec2 to, Seconds duration = 300ms);
  /// Lets go in motion.
  void Fling(Vec2 from, Vec2 to, Seconds duration = 100ms);
  /// Two fingers side by side around a centre, from one gap to another.
  void Pinch(Vec2 center, float fromGap, float toGap, Seconds duration = 300ms);
  void TurnWheel(Vec2 position, float notches);
  /// The right and middle mouse buttons, which are no finger: a click, and a drag that rests before it lets go.
  void Click(MouseButton button, Vec2 position);
  void Drag(MouseButton button, Vec2 from, Vec2 to, Seconds duration = 300ms);

  // Widgets, by name or by names from the outside in: "ShopUI/buyButton" is a buyButton anywhere inside a ShopUI.

  /// The active node of that name that a finger can reach, or else the first active one; empty when none is active.
  Handle<Node> Find(std::string_view name) const;
  /// Whether a finger on its middle would reach it: it is active, on the screen and not covered.
  bool CanTap(std::string_view name) const;
  bool CanTap(Node& widget) const;
  /// Where a finger reaches the widget. Gives it two seconds to slide in, and fails if it stays hidden or covered.
  Vec2 Locate(std::string_view name, Where where = Where::current());
  void Tap(std::string_view name, Where where = Where::current());
  void Tap(Node& widget, Where where = Where::current());

  // Keys

  void PressKey(Key key);
  void PressKey(Key modifier, Key key);
  /// Down until `ReleaseKey`.
  void HoldKey(Key key);
  void ReleaseKey(Key key);
  /// Into the field that has the caret.
  void Type(std::string text);

  // The application

  /// Minimises the window, lets the time pass without frames, and brings it back.
  void LeaveFor(Seconds duration);
  /// Draws a frame of the whole screen, whatever size the test gave it, and writes it as NAME.png to the folder in the
  /// variable VUZI_SHOTS if that is set. A line of screens.tsv there names the picture and the screens that
  /// `shownScreens` gives.
  Screenshot Shot(const std::string& name = "");
  /// The screens that are shown, from the bottom up; set by a fixture that has screens.
  static inline std::function<std::vector<std::string>()> shownScreens;
  /// Runs after every frame; set by a fixture that watches the game as it goes.
  static inline std::function<void()> afterEachFrame;

  /// Every error line and exception fails the test, but for those that hold this text: at least one of them must come.
  void ExpectError(std::string text);
  /// As `ExpectError`, but none has to come.
  void AllowError(std::string text);
  /// As `AllowError`, for the lines that come while `when` holds.
  void AllowErrorWhile(std::string text, std::function<bool()> when);
  /// The addresses that the game has opened in the browser.
  const std::vector<std::string>& OpenedLinks() const;

  /// From now on, gives the work of each frame in milliseconds: everything but the waits for the server, with the
  /// sorting and batching of a drawing even when no frame is drawn, but not what GL does with the batches.
  void TimeFrames(std::function<void(double milliseconds)> take);

  /// Ends this run of a journey's client on the spot, as when the system kills the app.
  [[noreturn]] void Kill();

 protected:
  /// Opens the application without a display, on a frozen clock and with seeded chance.
  Player();
  explicit Player(std::shared_ptr<Backend> backend);
  ~Player();

 private:
  friend class World;
  struct Session;

  static constexpr int kKilledExitCode = 77;

  void RunFrame(Seconds duration, bool draw = false);
  void Glide(Seconds duration, const std::function<void(float share)>& move);
  void PassTime(Seconds duration);
  void Settle();
  Vec2 Reach(const std::function<Handle<Node>()>& find, std::string_view name, Where where);
  [[noreturn]] void GiveUp(const std::string& why, Where where);

  std::unique_ptr<Session> session_;
};
