/*
 * Turns calls on tween handles into writes and calls on the shared `TweenState`, which does the
 * timing. A handle holds only a weak pointer, so each operation locks it first and does nothing
 * once the state is gone. Setters return the handle for chaining. The factories in `Tweens` all
 * end in `Custom`, which puts a state on the running list; adding it to a sequence hands it over
 * to that sequence. The calls by target go through a copy of the running list, since callbacks may
 * change the list meanwhile.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/tween_state.h"

template <class Field, class Value>
Tween Tween::Set(Field field, Value value) const {
  if (const auto state = state_.lock()) (*state).*field = std::move(value);
  return *this;
}

// The curve is emptied too, because a curve with keys takes precedence and would hide the new
// ease.
Tween Tween::SetEase(Ease ease) const { return Set(&TweenState::ease, ease).SetEase(Curve()); }
Tween Tween::SetEase(const Curve& curve) const { return Set(&TweenState::curve, curve); }
// A step's delay is read when it is added to a sequence; setting it afterwards no longer moves the
// step.
Tween Tween::SetDelay(float seconds) const { return Set(&TweenState::delay, std::max(0.f, seconds)); }
Tween Tween::SetLoops(int count, LoopType type) const {
  return Set(&TweenState::loops, count).Set(&TweenState::loopType, type);
}
Tween Tween::SetUnscaled(bool unscaled) const { return Set(&TweenState::unscaled, unscaled); }
Tween Tween::SetTarget(Handle<const Object> target) const { return Set(&TweenState::target, std::move(target)); }
Tween Tween::OnStart(Action callback) const { return Set(&TweenState::onStart, std::move(callback)); }
Tween Tween::OnUpdate(Action callback) const { return Set(&TweenState::onUpdate, std::move(callback)); }
Tween Tween::OnComplete(Action callback) const { return Set(&TweenState::onComplete, std::move(callback)); }
Tween Tween::OnKill(Action callback) const { return Set(&TweenState::onKill, std::move(callback)); }
void Tween::SetPaused(bool paused) const { Set(&TweenState::paused, paused); }

void Tween::Kill() const {
  if (const auto state = state_.lock()) state->Kill();
}

void Tween::Complete() const {
  if (const auto state = state_.lock()) state->Complete();
}

bool Tween::IsAlive() const { return !state_.expired() && state_.lock()->IsAlive(); }
bool Tween::IsPlaying() const { return IsAlive() && state_.lock()->IsPlaying(); }
float Tween::Elapsed() const { return IsAlive() ? state_.lock()->Elapsed() : 0; }
float Tween::Duration() const { return IsAlive() ? state_.lock()->Duration() : 0; }

// It begins with no length and grows with each step. Unless paused or delayed, it is at its end in
// the next animation step if still empty, and then takes no more steps.
Sequence::Sequence() : Tween(TweenState::Start(0, {}).SetEase(Ease::Linear)) {}

Sequence Sequence::Append(const Tween& step) const {
  if (const auto state = state_.lock()) state->Append(step.state_.lock(), false);
  return *this;
}

Sequence Sequence::Join(const Tween& step) const {
  if (const auto state = state_.lock()) state->Append(step.state_.lock(), true);
  return *this;
}

Sequence Sequence::Insert(float time, const Tween& step) const {
  if (const auto state = state_.lock()) state->Insert(time, step.state_.lock());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const { return Append(Tweens::Delay(seconds, {})); }

Sequence Sequence::AppendCallback(Action callback) const {
  // Without the check, the delay made for an ended sequence would stay on the running list by
  // itself and still run the callback.
  return IsAlive() ? Append(Tweens::Delay(0, std::move(callback))) : *this;
}

Sequence Sequence::InsertCallback(float time, Action callback) const {
  return IsAlive() ? Insert(time, Tweens::Delay(0, std::move(callback))) : *this;
}

namespace Tweens {
namespace {

template <class T>
Tween Between(T from, T to, float seconds, std::function<void(T)> set) {
  // The end value is given exactly, free of rounding. Other progress may lie outside 0 to 1: from
  // 0 to 10, a progress of 1.5 sets 15.
  return Custom(seconds, [=]() -> Apply { return [=](float t) { set(t == 1 ? to : LerpUnclamped(from, to, t)); }; });
}

}  // namespace

Tween Custom(float seconds, std::function<Apply()> begin) { return TweenState::Start(seconds, std::move(begin)); }
Tween Delay(float seconds, Action callback) { return Custom(seconds, {}).OnComplete(std::move(callback)); }

Tween Value(float from, float to, float seconds, std::function<void(float)> set) {
  return Between(from, to, seconds, std::move(set));
}
Tween Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set) {
  return Between(from, to, seconds, std::move(set));
}
Tween Value(Color from, Color to, float seconds, std::function<void(Color)> set) {
  return Between(from, to, seconds, std::move(set));
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
  // `get` is called when `begin` runs, so the start value is read after the delay. `std::lerp` is
  // exact at 1 and needs no special case.
  return Custom(seconds, [=]() -> Apply { return [=, from = get()](float t) { set(std::lerp(from, to, t)); }; });
}

void Kill(const Handle<const Object>& target) {
  if (!target) return;
  for (const auto& tween : TweenState::Running()) {
    // Only matching steps are taken out: a sequence with steps on two targets plays on for the
    // other one.
    if (tween->HasTarget(target)) tween->KillTargets([&](const auto& other) { return other == target; });
  }
}

void Complete(const Handle<const Object>& target) {
  for (const auto& tween : TweenState::Running()) {
    if (tween->HasTarget(target)) tween->Complete();
  }
}

bool IsTweening(const Handle<const Object>& target) {
  return std::ranges::any_of(TweenState::Running(), [&](const auto& tween) { return tween->HasTarget(target); });
}

void KillAll() {
  // Tweens that an `OnKill` callback starts are not in the copy and live on.
  for (const auto& tween : TweenState::Running()) tween->Kill();
}

}  // namespace Tweens
