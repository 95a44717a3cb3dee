// Timed changes of values, and sequences of them.
//
//     Tweens::Move(node, cell, 0.3f).SetEase(Ease::InCubic).OnComplete(Guarded(this, [this] { Land(); }));
//     Sequence().Append(Tweens::Scale(node, 1.2f, 0.1f)).Join(Tweens::Fade(icon, 0,
//     0.1f)).AppendInterval(1).SetLoops(3);
//
// A tween plays by itself from the next animation step on, and reads its start value when its delay is over.
// The tweens of sprites and widgets are in widget_tweens.h.
#pragma once

#include <functional>
#include <memory>

#include "base/color.h"
#include "base/geometry.h"
#include "base/handle.h"
#include "engine/tween/ease.h"

class Curve;
class Node;
class TweenState;

enum class LoopType {
  Restart,
  Yoyo,         ///< Every second pass runs backwards.
  Incremental,  ///< Every pass goes on from where the last one ended. Not for sequences.
};

/// A handle to a tween. It does not keep the tween alive, and every operation on one that has ended does nothing.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;

  /// Out-quad unless set; linear for a sequence, whose ease bends the time of all its steps.
  Tween SetEase(Ease ease) const;
  /// A curve over the times 0 to 1.
  Tween SetEase(const Curve& curve) const;
  /// Waited once, before the first pass.
  Tween SetDelay(float seconds) const;
  /// The number of passes, or `kForever`. Inside a sequence, forever is one pass.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  /// Runs on real time, whatever the time scale.
  Tween SetUnscaled(bool unscaled = true) const;
  /// Names the object that this tween ends with and that `Tweens::Kill` finds it by. A tween of a node or a widget
  /// has that as its target; a tween of a plain value, or a sequence, has none.
  Tween SetTarget(Handle<const Object> target) const;

  // Each replaces the earlier callback of its kind; an empty one is skipped. An exception in one is reported.
  Tween OnStart(Action callback) const;
  Tween OnUpdate(Action callback) const;
  Tween OnComplete(Action callback) const;
  /// However the tween ends: killed, after its completion, or because its target is gone.
  Tween OnKill(Action callback) const;

  /// Stops it where it stands. A step of a sequence leaves a pause in its place.
  void Kill() const;
  /// Jumps to the end and runs the completion callback, then kills it. An endless tween is only killed.
  void Complete() const;
  void SetPaused(bool paused) const;

  /// Made and not yet killed, waiting or not.
  bool IsAlive() const;
  /// Alive, and neither paused nor at its end.
  bool IsPlaying() const;
  explicit operator bool() const { return IsAlive(); }
  /// Seconds into the current pass, and the length of one pass. The delay is in neither; 0 once it has ended.
  float Elapsed() const;
  float Duration() const;

  friend bool operator==(const Tween& a, const Tween& b) {
    return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
  }

 private:
  friend class Sequence;
  friend class TweenState;

  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  template <class Field, class Value>
  Tween Set(Field field, Value value) const;

  std::weak_ptr<TweenState> state_;
};

/// A tween made of tweens. Constructing one starts it, so a field that remembers a sequence is a `Tween`.
/// Give a step its delay and loops before adding it; its handle and callbacks go on working.
class Sequence : public Tween {
 public:
  Sequence();

  /// Starts when everything before it has ended.
  Sequence Append(const Tween& step) const;
  /// Starts together with what was appended last.
  Sequence Join(const Tween& step) const;
  Sequence Insert(float time, const Tween& step) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(Action callback) const;
  Sequence InsertCallback(float time, Action callback) const;
};

enum class RotateMode {
  Shortest,   ///< To the given angles, by half a turn at most.
  Beyond360,  ///< To the given angles, with as many whole turns as they hold.
  Add,        ///< By the given angles.
};

namespace Tweens {

// Nodes. An empty handle throws, like any other use of it.

Tween Move(Handle<Node> node, Vec3 to, float seconds);
Tween MoveX(Handle<Node> node, float to, float seconds);
Tween MoveY(Handle<Node> node, float to, float seconds);
Tween LocalMove(Handle<Node> node, Vec3 to, float seconds);
Tween LocalMoveX(Handle<Node> node, float to, float seconds);
Tween LocalMoveY(Handle<Node> node, float to, float seconds);
Tween Scale(Handle<Node> node, Vec3 to, float seconds);
Tween Scale(Handle<Node> node, float to, float seconds);
Tween ScaleX(Handle<Node> node, float to, float seconds);
Tween ScaleY(Handle<Node> node, float to, float seconds);
Tween Rotate(Handle<Node> node, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Handle<Node> node, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Shortest);
/// Swings the local position to and fro `vibrato` times a second, ever less, and ends where it began. Each swing
/// strays by up to `randomness` degrees from the opposite of the last.
Tween Shake(Handle<Node> node, float seconds, Vec2 strength, int vibrato = 10, float randomness = 90);
Tween Shake(Handle<Node> node, float seconds, float strength, int vibrato = 10, float randomness = 90);

// Plain values. A setter that captures an object needs `SetTarget` or `Guarded`.

Tween Value(float from, float to, float seconds, std::function<void(float)> set);
Tween Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set);
Tween Value(Color from, Color to, float seconds, std::function<void(Color)> set);
/// From whatever `get` gives when the tween starts.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
/// Calls back after that time, and never inside this call.
Tween Delay(float seconds, Action callback);

/// Shows the eased progress: 0 at the start and 1 at the end, and beyond both where an ease overshoots.
using Apply = std::function<void(float progress)>;
/// Any other change. `begin` runs when the tween starts, and gives what then runs on every frame.
Tween Custom(float seconds, std::function<Apply()> begin);

/// Of a value that an object holds: `Property(label, &Label::FontSize, &Label::SetFontSize, 40.f, 0.2f)`.
template <class T, class Get, class Set, class Value>
Tween Property(Handle<T> target, Get get, Set set, Value to, float seconds) {
  const Object& present = *target;
  const auto begin = [=]() -> Apply {
    const Value from = std::invoke(get, *target);
    return [=](float t) { std::invoke(set, *target, t == 1 ? to : LerpUnclamped(from, to, t)); };
  };
  return Custom(seconds, begin).SetTarget(present);
}

// By target. Steps of sequences count: they are taken out, and a sequence goes with the last step that has a target.
// A node and its components are different targets.

void Kill(const Handle<const Object>& target);
/// Completes the whole of a sequence in which the target has a step.
void Complete(const Handle<const Object>& target);
bool IsTweening(const Handle<const Object>& target);

/// Kills every tween, without completion.
void KillAll();

}  // namespace Tweens
