// Fingers, mouse and keys as they stand in this frame. Positions are screen pixels from the lower left corner.
// The mouse with its left button down is a finger.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/event.h"
#include "base/geometry.h"
#include "engine/input/key.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// However short it was, a touch begins in one frame and ends in a later one.
struct Touch {
  int fingerId = 0;  ///< The lowest number that was free when it began.
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
  Vec2 delta{0};  ///< Since the previous frame.
  Vec2 startPosition{0};
  /// When the finger came down, on the frame clock: a press that waited in the feed for a later frame keeps it.
  double downAt = 0;
  /// When the finger left, on the frame clock, once the touch is over: a release that waited for a later frame keeps
  /// it.
  double upAt = 0;

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class MouseButton { Left, Right, Middle };

/// One step of typing. A frame's steps keep their order, and a held key repeats.
struct TypingEvent {
  enum class Kind {
    Text,         ///< `text` was typed, or chosen in the input method.
    Composition,  ///< `text` is what the input method holds so far; empty when it is through.
    Key,
  };

  Kind kind = Kind::Text;
  std::string text = {};
  Key key = Key::None;
  bool control = false;
  bool shift = false;
};

namespace Input {

/// Oldest first, with those that ended in this frame.
std::span<const Touch> Touches();
int TouchCount();

/// Where the oldest finger is; without one, where the mouse or the last finger was.
Vec2 PointerPosition();
/// The left button is also the finger that started a touch of the screen.
bool GetMouseButton(MouseButton button = MouseButton::Left);
bool GetMouseButtonDown(MouseButton button = MouseButton::Left);
bool GetMouseButtonUp(MouseButton button = MouseButton::Left);
/// 0.1 for each notch turned away from the user in this frame.
float Wheel();

/// Held; pressed in this frame; released in this frame.
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
/// The phone's back key, which is Esc on a desktop.
bool BackPressed();

/// Always true without a window.
bool HasFocus();

/// Turns the input method on and tells it where the caret is; call it again when the caret moves. Until
/// `EndTextEntry`, keys go to `Typing` alone, so that typing triggers no shortcut and Esc only leaves the field.
void BeginTextEntry(const Rect& caretOnScreen);
void EndTextEntry();
bool IsEnteringText();
std::span<const TypingEvent> Typing();

std::string Clipboard();
void SetClipboard(const std::string& text);

float PixelsToCentimeters(float pixels);
/// How many pixels a finger may stray before it drags instead of taps.
float DragThreshold();

/// Raised in this order before each frame's updates. Gestures come first so that they can ask what interface lies
/// under a finger before a click takes that interface away.
extern Event<> onGestures;
extern Event<> onInterface;

}  // namespace Input
