/*
 * Turns the frame's touches into taps, long presses, drags, swipes and pinches, and finds the
 * nodes under them. Recognize first copies the new touch states into fingers_, then reports the
 * pinch, then takes each finger on its own. What the fingers do together gathers in contact_,
 * which starts afresh when a finger comes down and no other is there. Its mostFingers never falls
 * in between: once a second finger has joined, taps, long presses and drags are over until all
 * have lifted.
 */
#include "engine/input/gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/attributes.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(ScreenPicker)
REGISTER_COMPONENT(GestureRecognizer)

namespace {

/// A finger that rested longer than this before it left gives its drag no speed.
constexpr double kFlingSeconds = 0.06;
constexpr float kDoubleTapCentimeters = 0.8f;
constexpr float kSwipeCentimeters = 1.5f;
constexpr float kSwipeSeconds = 0.6f;

/// How long a finger has been down; a lifted one, how long it was, by the times it came down and left and not by the
/// frames that read them: a quick tap in a long frame is still quick.
double HeldFor(const Touch& touch) {
  return std::max(0.0, (touch.IsOver() ? touch.upAt : Time::UnscaledNow()) - touch.downAt);
}

SwipeDirection DirectionOf(Vec2 way) {
  if (std::abs(way.x) > std::abs(way.y)) return way.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  return way.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

}  // namespace

Handle<Node> ScreenPicker::Pick(Vec2 screenPoint) const {
  if (!camera) return {};
  // With no direction and no length the ray is a point, so this yields the frontmost node there.
  return Physics2D::Raycast(camera->ScreenToWorldPoint(screenPoint), Vec2(0), 0, ~ignoreLayers).node;
}

void ScreenPicker::ReadAttributes(Attributes& attributes) {
  attributes.Read("camera", camera);
  std::vector<std::string> names;
  attributes.Read("ignoreLayers", names);
  for (const std::string& name : names) ignoreLayers |= Layers::Mask({name});
}

void GestureRecognizer::OnEnable() {
  fingers_.clear();
  contact_ = {};
  pinch_.reset();
  Input::onGestures.Add(this, &GestureRecognizer::Recognize);
}

void GestureRecognizer::OnDisable() { Input::onGestures.RemoveAll(this); }

// Any listener may switch this off and on again, which forgets the fingers: reports work on copies.
void GestureRecognizer::Recognize() {
  FollowTouches();
  FollowPinch();
  for (const Finger& finger : std::vector(fingers_)) {
    if (finger.touch.IsOver()) {
      Lift(finger);
    } else if (contact_.mostFingers == 1) {
      FollowSingleFinger(finger);
    } else if (contact_.dragging) {
      // A second finger has joined: the drag ends where it is, with no movement and thus no fling.
      ReportDrag(finger, GesturePhase::Ended, Vec2(0));
    }
  }
}

void GestureRecognizer::FollowTouches() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase == TouchPhase::Began) {
      if (fingers_.empty()) contact_ = {};
      fingers_.push_back({touch, Pick(touch.position)});
      contact_.mostFingers = std::max(contact_.mostFingers, static_cast<int>(fingers_.size()));
      onFingerDown.Raise({Describe(fingers_.back()), touch.fingerId, touch.downAt});
      continue;
    }
    for (Finger& finger : fingers_) {
      // A finger that was down before this was enabled matches none and stays ignored.
      if (finger.touch.fingerId == touch.fingerId) finger.touch = touch;
    }
  }
}

void GestureRecognizer::FollowPinch() {
  if (fingers_.size() < 2) return;
  const Touch first = fingers_[0].touch;
  const Touch second = fingers_[1].touch;
  const bool over = first.IsOver() || second.IsOver();
  // Fingers that leave before a pinch has begun must not report an end without a start.
  if (over && !pinch_) return;

  const Vec2 center = (first.position + second.position) / 2.f;
  const float gap = glm::distance(first.position, second.position);
  const GesturePhase phase = !pinch_ ? GesturePhase::Started : over ? GesturePhase::Ended : GesturePhase::Updated;
  if (!pinch_)
    pinch_ = Pinch{{{.position = center, .startPosition = center, .downAt = Time::UnscaledNow()}, Pick(center)}, gap};

  // Fingers at x 100 and 300 that go to 80 and 340 shift the centre from 200 to 210 and the gap
  // from 200 to 260, so the move is 10 and the change of gap 60. A starting pinch has 0 for both.
  const Vec2 move = center - std::exchange(pinch_->origin.touch.position, center);
  const PinchGesture report{{Describe(pinch_->origin), phase, move}, gap - std::exchange(pinch_->gap, gap)};
  if (over) pinch_.reset();
  onPinch.Raise(report);
}

void GestureRecognizer::FollowSingleFinger(const Finger& finger) {
  const Touch& touch = finger.touch;
  if (touch.delta != Vec2(0)) {
    contact_.lastMove = touch.delta;
    contact_.lastMoveAt = Time::UnscaledNow();
  }
  if (contact_.dragging) {
    ReportDrag(finger, GesturePhase::Updated, touch.delta);
  } else if (glm::distance(touch.position, touch.startPosition) >= Input::DragThreshold()) {
    // The way so far comes as an update, so that what is dragged keeps its place under the finger.
    ReportDrag(finger, GesturePhase::Started, Vec2(0));
    // Takes the whole way since the press; later updates add touch.delta, so together they make up
    // the full movement.
    ReportDrag(finger, GesturePhase::Updated, touch.position - touch.startPosition);
  } else if (!contact_.longPressed && touch.phase != TouchPhase::Began && HeldFor(touch) >= kLongPressSeconds) {
    // Not in the frame that reads the press: a quick click that a long frame reads with it lifts in the next.
    contact_.longPressed = true;
    onLongPress.Raise(Describe(finger));
  }
}

void GestureRecognizer::Lift(const Finger& finger) {
  const Touch& touch = finger.touch;
  const bool meant = touch.phase == TouchPhase::Ended;
  const bool alone = contact_.mostFingers == 1;
  // The last movement can arrive with the lift and may itself cross the drag threshold, so it has
  // to be followed before the end is reported below.
  if (alone && touch.delta != Vec2(0)) FollowSingleFinger(finger);
  std::erase_if(fingers_, [&](const Finger& other) { return other.touch.fingerId == touch.fingerId; });
  contact_.travel += touch.position - touch.startPosition;
  ++contact_.liftedFingers;

  if (meant && alone && !contact_.dragging && !contact_.longPressed) ReportTap(finger);
  onFingerUp.Raise({Describe(finger), touch.fingerId, touch.downAt});
  if (contact_.dragging) {
    // A finger that last moved 0.04 s ago passes on lastMove; after 0.1 s, or if its phase is not
    // Ended, the drag ends at rest.
    const bool inMotion = meant && Time::UnscaledNow() - contact_.lastMoveAt <= kFlingSeconds;
    ReportDrag(finger, GesturePhase::Ended, inMotion ? contact_.lastMove : Vec2(0));
  }
  if (meant && fingers_.empty()) ReportSwipe(finger);
}

void GestureRecognizer::ReportTap(const Finger& finger) {
  const Gesture tap = Describe(finger);
  const bool second =
      lastTap_ && Time::UnscaledNow() - lastTap_->at <= kDoubleTapSeconds &&
      Input::PixelsToCentimeters(glm::distance(lastTap_->position, tap.position)) <= kDoubleTapCentimeters;
  // A completed pair is forgotten, so a third quick tap starts a new pair instead of making a
  // second double tap.
  lastTap_ = second ? std::nullopt : std::optional(LastTap{tap.position, Time::UnscaledNow()});
  onTap.Raise(tap);
  if (second) onDoubleTap.Raise(tap);
}

void GestureRecognizer::ReportDrag(const Finger& finger, GesturePhase phase, Vec2 move) {
  contact_.dragging = phase != GesturePhase::Ended;
  DragGesture drag{Describe(finger), phase, move};
  // The finger has already passed the threshold and may have left the node it pressed, so the
  // start names the pressed one.
  if (phase == GesturePhase::Started) drag.selection = drag.startSelection;
  onDrag.Raise(drag);
}

void GestureRecognizer::ReportSwipe(const Finger& last) {
  // The average over the lifted fingers: two that went 200 and 100 to the right give 150.
  const Vec2 way = contact_.travel / static_cast<float>(std::max(contact_.liftedFingers, 1));
  if (Input::PixelsToCentimeters(glm::length(way)) < kSwipeCentimeters) return;
  if (HeldFor(last.touch) > kSwipeSeconds) return;
  onSwipe.Raise({Describe(last), DirectionOf(way), contact_.mostFingers});
}

Gesture GestureRecognizer::Describe(const Finger& finger) const {
  return {finger.touch.position, finger.touch.startPosition, static_cast<float>(HeldFor(finger.touch)),
          Pick(finger.touch.position), finger.startSelection};
}

Handle<Node> GestureRecognizer::Pick(Vec2 position) const {
  const Handle<ScreenPicker> picker = GetComponent<ScreenPicker>();
  // Without a picker gestures are still reported, with empty selections.
  return picker ? picker->Pick(position) : nullptr;
}
