/*
 * Queues what is fed as steps and plays them into one shared `state` at the start of a frame, from
 * which the queries of `Input` then read. A step that returns false stops the queue: it and
 * everything behind it are tried again in the next frame, so events keep their order while a quick
 * tap is stretched over two frames. `BeginFrame` ages the old touches, clears what belongs to one
 * frame, plays the queue and raises the events, in that order. No lock guards `state`, so feeding,
 * frames and queries belong on one thread.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <deque>
#include <limits>
#include <utility>

#include "base/utf8.h"
#include "engine/input/input_feed.h"
#include "engine/scene/time.h"
#include "platform/device.h"

namespace {

// The mouse is fed as a finger under this number, so no feeder may use it for a real one.
constexpr std::int64_t kMouseFinger = std::numeric_limits<std::int64_t>::min();
constexpr float kAxisPerNotch = 0.1f;
constexpr float kCentimetersPerInch = 2.54f;
constexpr float kDragCentimeters = 0.25f;
constexpr size_t kMouseButtons = 3;

/// Keys or buttons, with what happened to them in this frame.
template <class Name, size_t kCount>
struct Switches {
  void Set(Name name, bool down) {
    const auto index = static_cast<size_t>(name);
    // Setting what is already so leaves no mark, so a key's repeats are not new presses. A press
    // and a release in one frame set both `pressed` and `released` and leave `held` false.
    if (held[index] == down) return;
    held[index] = down;
    (down ? pressed : released)[index] = true;
  }
  void ReleaseAll() { released |= std::exchange(held, {}); }
  void BeginFrame() { pressed = released = {}; }

  std::bitset<kCount> held, pressed, released;
};

using Keys = Switches<Key, static_cast<size_t>(Key::Count)>;

/// Applies one fed event. False leaves it, and all after it, for the next frame.
using Step = std::function<bool()>;

struct State {
  std::deque<Step> waiting;
  std::vector<Touch> touches;
  // Runs parallel to `touches`: the same index means the same finger, so both must grow and shrink
  // together.
  std::vector<std::int64_t> fingers;  ///< The feeder's number of each touch.
  std::optional<std::int64_t> primaryFinger;
  Vec2 pointer{0};
  Switches<MouseButton, kMouseButtons> buttons;
  float wheel = 0;
  Keys keys;
  Keys physicalKeys;  ///< Unlike `keys`, also followed during text entry.
  std::vector<TypingEvent> typing;
  std::optional<Rect> caret;
  bool focused = true;
} state;

std::function<double()> feedClock;

void Feed(Action event) {
  state.waiting.emplace_back([event = std::move(event)] {
    event();
    return true;
  });
}

// The pointer leads into `state.touches` and holds only until a touch is added or erased there.
Touch* TouchOf(std::int64_t finger) {
  const auto found = std::ranges::find(state.fingers, finger);
  return found == state.fingers.end() ? nullptr : &state.touches[found - state.fingers.begin()];
}

bool Press(std::int64_t finger, Vec2 position, double at) {
  // A second press of a finger that is still down is dropped. If its earlier touch ended in this
  // frame, the press waits until `AgeTouches` has removed that touch, since a number can stand for
  // only one touch at a time.
  if (const Touch* earlier = TouchOf(finger)) return !earlier->IsOver();
  if (state.touches.empty()) {
    state.primaryFinger = finger;
    state.buttons.Set(MouseButton::Left, true);
  }
  // Touches that ended in this frame still hold their numbers. With 0 and 2 taken, the new one
  // gets 1.
  int id = 0;
  while (std::ranges::count(state.touches, id, &Touch::fingerId) > 0) ++id;
  state.touches.push_back({id, TouchPhase::Began, position, Vec2(0), position, at});
  state.fingers.push_back(finger);
  return true;
}

bool Move(std::int64_t finger, Vec2 position) {
  Touch* touch = TouchOf(finger);
  if (!touch || touch->position == position) return true;
  // A touch has one phase per frame, so a move may not overwrite Began or an end. It waits; after
  // an end it then finds no touch and is dropped.
  if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
  // Several moves in one frame add up: from 10 to 14 to 20 gives a delta of 10.
  touch->delta += position - touch->position;
  touch->position = position;
  touch->phase = TouchPhase::Moved;
  return true;
}

bool Lift(std::int64_t finger, TouchPhase phase, double at) {
  Touch* touch = TouchOf(finger);
  if (!touch || touch->IsOver()) return true;
  // The release waits so that Began is seen for a whole frame.
  if (touch->phase == TouchPhase::Began) return false;
  touch->phase = phase;
  touch->upAt = at;
  if (state.primaryFinger == finger) state.buttons.Set(MouseButton::Left, false);
  return true;
}

bool LoseFocus(double at) {
  // Stops at the first finger that began in this frame and has the whole step tried again. Fingers
  // canceled by then are over or gone, and `Lift` passes over them, so the second try does no
  // harm.
  if (!std::ranges::all_of(state.fingers, [=](auto finger) { return Lift(finger, TouchPhase::Canceled, at); }))
    return false;
  state.buttons.ReleaseAll();
  state.keys.ReleaseAll();
  state.physicalKeys.ReleaseAll();
  state.focused = false;
  return true;
}

bool EitherHeld(Key left, Key right) {
  return state.physicalKeys.held[static_cast<size_t>(left)] || state.physicalKeys.held[static_cast<size_t>(right)];
}

void FeedTyping(TypingEvent::Kind kind, std::string text) {
  // Whether text is being entered is asked when the step is played, not when it is fed; without a
  // caret the text is dropped.
  Feed([kind, text = Utf8::Repair(text)] {
    if (state.caret) state.typing.push_back({kind, text});
  });
}

void AgeTouches() {
  // Backwards, because erasing moves the later touches down by one.
  for (size_t i = state.touches.size(); i-- > 0;) {
    if (state.touches[i].IsOver()) {
      state.touches.erase(state.touches.begin() + i);
      state.fingers.erase(state.fingers.begin() + i);
    } else {
      // This is also what lets a move or release held back by Began go through in this frame.
      state.touches[i].phase = TouchPhase::Stationary;
      state.touches[i].delta = Vec2(0);
    }
  }
}

}  // namespace

namespace InputFeed {

double Now() { return feedClock ? feedClock() : Time::UnscaledNow(); }

void SetClock(std::function<double()> newClock) { feedClock = std::move(newClock); }

void FingerDown(std::int64_t finger, Vec2 position, double at) {
  state.waiting.emplace_back([=] { return Press(finger, position, at); });
}

void FingerMove(std::int64_t finger, Vec2 position) {
  state.waiting.emplace_back([=] { return Move(finger, position); });
}

void FingerUp(std::int64_t finger, double at) {
  state.waiting.emplace_back([=] { return Lift(finger, TouchPhase::Ended, at); });
}

void MouseMove(Vec2 position) {
  FingerMove(kMouseFinger, position);
  // Queued behind the finger's move, so that if the move has to wait, the pointer waits with it.
  Feed([=] { state.pointer = position; });
}

void MouseDown(MouseButton button, double at) {
  if (button != MouseButton::Left) return Feed([=] { state.buttons.Set(button, true); });
  // Reads the pointer when the step is played, so mouse moves fed earlier already count.
  state.waiting.emplace_back([at] { return Press(kMouseFinger, state.pointer, at); });
}

void MouseUp(MouseButton button, double at) {
  if (button != MouseButton::Left) return Feed([=] { state.buttons.Set(button, false); });
  FingerUp(kMouseFinger, at);
}

void Wheel(float notches) {
  Feed([=] { state.wheel += notches * kAxisPerNotch; });
}

void KeyDown(Key key) {
  Feed([=] {
    // Must be read before `Set` changes it. A key held since text entry only repeats once the
    // entry ends, so it triggers no shortcut until it is pressed anew.
    const bool repeat = state.physicalKeys.held[static_cast<size_t>(key)];
    state.physicalKeys.Set(key, true);
    if (state.caret) {
      state.typing.push_back({TypingEvent::Kind::Key, "", key, EitherHeld(Key::LeftControl, Key::RightControl),
                              EitherHeld(Key::LeftShift, Key::RightShift)});
    } else if (!repeat) {
      state.keys.Set(key, true);
    }
  });
}

void KeyUp(Key key) {
  Feed([=] {
    state.physicalKeys.Set(key, false);
    state.keys.Set(key, false);
  });
}

void Text(std::string text) { FeedTyping(TypingEvent::Kind::Text, std::move(text)); }

void Composition(std::string text) { FeedTyping(TypingEvent::Kind::Composition, std::move(text)); }

void Focus(bool focused) {
  if (focused) return Feed([] { state.focused = true; });
  // The time is taken now, as the step may be played a frame or more later.
  state.waiting.emplace_back([at = Now()] { return LoseFocus(at); });
}

void BeginFrame() {
  AgeTouches();
  state.buttons.BeginFrame();
  state.keys.BeginFrame();
  state.wheel = 0;
  state.typing.clear();
  while (!state.waiting.empty() && state.waiting.front()()) state.waiting.pop_front();
  // While a touch is there, its position replaces what `MouseMove` wrote; afterwards the last
  // position stays.
  if (!state.touches.empty()) state.pointer = state.touches.front().position;

  Input::onGestures.Raise();
  Input::onInterface.Raise();
}

// The clock and the event handlers live outside `state` and survive this.
void Reset() { state = {}; }

std::optional<Rect> TextCaret() { return state.caret; }

}  // namespace InputFeed

namespace Input {

Event<> onGestures;
Event<> onInterface;

// The span looks into the live list, so it must not be kept beyond the next `BeginFrame` or
// `Reset`.
std::span<const Touch> Touches() { return state.touches; }
int TouchCount() { return static_cast<int>(state.touches.size()); }

Vec2 PointerPosition() { return state.pointer; }
bool GetMouseButton(MouseButton button) { return state.buttons.held[static_cast<size_t>(button)]; }
bool GetMouseButtonDown(MouseButton button) { return state.buttons.pressed[static_cast<size_t>(button)]; }
bool GetMouseButtonUp(MouseButton button) { return state.buttons.released[static_cast<size_t>(button)]; }
float Wheel() { return state.wheel; }

bool GetKey(Key key) { return state.keys.held[static_cast<size_t>(key)]; }
bool GetKeyDown(Key key) { return state.keys.pressed[static_cast<size_t>(key)]; }
bool GetKeyUp(Key key) { return state.keys.released[static_cast<size_t>(key)]; }
bool BackPressed() { return GetKeyDown(Key::Escape); }

bool HasFocus() { return state.focused; }

void BeginTextEntry(const Rect& caretOnScreen) { state.caret = caretOnScreen; }
void EndTextEntry() { state.caret.reset(); }
bool IsEnteringText() { return state.caret.has_value(); }
std::span<const TypingEvent> Typing() { return state.typing; }

std::string Clipboard() {
  // SDL hands over the ownership of this text, and it must be given back through `SDL_free`.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? Utf8::Repair(text.get()) : "";
}

void SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

float PixelsToCentimeters(float pixels) { return pixels / Device::Facts().dotsPerInch * kCentimetersPerInch; }

// At 254 dots per inch a pixel is 0.01 cm, so the threshold is 0.25 / 0.01 = 25 pixels.
float DragThreshold() { return kDragCentimeters / PixelsToCentimeters(1); }

}  // namespace Input
