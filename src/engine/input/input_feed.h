// The way into `Input`, the same for the window's events and a test's synthetic ones. What is fed shows from the next
// frame on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/input.h"

namespace InputFeed {

/// The frame clock as it stands when something is fed. The window, which is fed between frames, continues it in real
/// time; without a clock of its own it is the frame's time.
double Now();
void SetClock(std::function<double()> clock);

/// `finger` is any number that tells this finger from the others that are down. `at` is when it came down or left.
void FingerDown(std::int64_t finger, Vec2 position, double at = Now());
void FingerMove(std::int64_t finger, Vec2 position);
void FingerUp(std::int64_t finger, double at = Now());

void MouseMove(Vec2 position);
void MouseDown(MouseButton button, double at = Now());
void MouseUp(MouseButton button, double at = Now());
void Wheel(float notches);

/// Again for each repeat of a held key.
void KeyDown(Key key);
void KeyUp(Key key);
void Text(std::string text);
void Composition(std::string text);

/// Losing the focus cancels every touch and releases every key.
void Focus(bool focused);

/// For the frame loop: makes what was fed the state of the new frame and raises the events of `Input`.
void BeginFrame();
/// Forgets everything that is down or waiting.
void Reset();

/// The caret while text is being entered, for the window to pass to the input method.
std::optional<Rect> TextCaret();

}  // namespace InputFeed
