/*
 * Plays the tweens: every animation step advances the top-level ones, whose clocks become
 * positions, then a pass and a time within it, then an eased progress. A plain tween hands that
 * progress to its setter; a sequence turns it into a time and seeks its steps, which are tweens
 * themselves. Steps leave the running list and are driven by their sequence alone. Completing and
 * being killed are separate states, so that a completed step can be rewound for another pass.
 */
#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/debug.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace {

/// Frame times that should add up to a duration miss it by rounding; that must not cost a frame.
constexpr double kSlack = 1e-6;

std::vector<TweenState::Ptr> running;

/// Takes a copy, because a callback may replace itself.
void Call(Action callback) {
  if (callback) Debug::Contain(callback);
}

}  // namespace

Tween TweenState::Start(float seconds, std::function<Tweens::Apply()> begin) {
  if (running.empty()) {
    Scene::onAnimate.Add(&AdvanceAll);
    Scene::onReset.Add(&DropAll);
  }
  const Ptr& tween = running.emplace_back(std::make_shared<TweenState>());
  tween->duration_ = std::max(0.f, seconds);
  tween->begin_ = std::move(begin);
  return Tween(tween);
}

std::vector<TweenState::Ptr> TweenState::Running() {
  std::vector<Ptr> tweens;
  std::ranges::copy_if(running, std::back_inserter(tweens), [](const Ptr& t) { return !t->killed_ && !t->nested_; });
  return tweens;
}

void TweenState::AdvanceAll() {
  // The loop runs over a copy, so tweens started by callbacks wait for the next animation step.
  for (const Ptr& tween : Running()) tween->Advance(tween->unscaled ? Time::UnscaledDelta() : Time::Delta());
  // The ended ones are released only once the list is whole again, since their captures may have destructors.
  const std::vector<Ptr> before = std::exchange(running, Running());
}

// Nothing is marked as killed here, so no `onKill` runs.
void TweenState::DropAll() { const std::vector<Ptr> before = std::exchange(running, {}); }

void TweenState::Append(const Ptr& step, bool join) {
  // Appending lengths 0.3 and 0.2 and then joining 0.5 starts the last two at 0.3 and makes the
  // whole 0.8 long.
  if (!join) lastAppend_ = duration_;
  Insert(lastAppend_, step);
}

void TweenState::Insert(double time, const Ptr& step) {
  if (!step || step->killed_ || step->nested_ || step.get() == this || killed_) return;
  step->nested_ = true;
  // An endless step would make the sequence's duration infinite.
  if (step->IsEndless()) step->loops = 1;
  const double start = time + step->delay;
  // Of steps with equal starts, the one added later comes later and so has the last word on a
  // shared value.
  steps_.insert(std::ranges::upper_bound(steps_, start, {}, &Step::start), {start, step});
  duration_ = std::max(duration_, start + step->Length());
}

double TweenState::Length() const {
  return IsEndless() ? std::numeric_limits<double>::infinity() : duration_ * std::max(loops, 1);
}

TweenState::Moment TweenState::MomentAt(double position) const {
  // The end belongs to the last pass: with 3 passes of 2 seconds, position 6 is pass 2 at time 2,
  // not pass 3 at 0. This also keeps a zero duration out of the division.
  if (position >= Length() || duration_ <= 0) return {std::max(loops, 1) - 1, duration_};
  const double pass = std::floor(position / duration_);
  return {static_cast<std::int64_t>(pass), position - pass * duration_};
}

void TweenState::Advance(float delta) {
  if (nested_) return;
  // Done before the pause check, so a paused tween also ends with its target.
  KillOrphans();
  if (!IsPlaying()) return;
  clock_ += delta;
  if (clock_ + kSlack >= delay) Seek(clock_ - delay);
  if (completed_) Kill();
}

void TweenState::Seek(double position) {
  const bool atEnd = position + kSlack >= Length();
  position_ = atEnd ? Length() : std::max(position, 0.0);
  underWay_ = true;
  if (!atEnd) completed_ = false;
  // Rewinding leaves `started_` set, so `onStart` runs once however many passes a sequence makes.
  if (!std::exchange(started_, true)) Call(onStart);
  try {
    if (!killed_) Show(MomentAt(position_));
  } catch (const std::exception& exception) {
    Debug::LogException(exception);
    Kill();  // it would throw again on every frame
  }
  if (!killed_) Call(onUpdate);
  if (atEnd && !killed_ && !std::exchange(completed_, true)) Call(onComplete);
}

void TweenState::Show(Moment moment) {
  // `begin_` is used up by the first showing; later passes reuse the start values it read.
  if (begin_) apply_ = std::exchange(begin_, {})();
  if (moment.pass != pass_) FinishPass(moment.pass);

  float t = duration_ > 0 ? static_cast<float>(moment.time / duration_) : 1;
  // Turned round before easing, so a backward pass retraces the forward one.
  if (IsBackwards(moment.pass)) t = 1 - t;
  const float progress = curve.Empty() ? Eased(ease, t) : curve.Evaluate(t);
  if (!apply_) {
    SeekSteps(progress * duration_);
  } else {
    apply_(loopType == LoopType::Incremental ? progress + static_cast<float>(moment.pass) : progress);
  }
}

/// Plays out the pass that a frame has left. Whole passes that one long frame jumps over are skipped.
void TweenState::FinishPass(std::int64_t nextPass) {
  if (nextPass > pass_) SeekSteps(IsBackwards(pass_) ? 0 : duration_);
  // A time of -1 rewinds the steps that start at 0 or later. A yoyo keeps them, as its next pass
  // runs back from there.
  if (loopType != LoopType::Yoyo) SeekSteps(-1);
  pass_ = nextPass;
}

void TweenState::SeekSteps(double time) {
  // Callbacks may add steps during the loops, hence the copy.
  const std::vector<Step> steps = steps_;
  // Later steps are undone first, so that the earliest start value of anything is the one that stays.
  for (size_t i = steps.size(); i-- > 0;) {
    const auto& [start, step] = steps[i];
    if (step->underWay_ && !step->killed_ && time + kSlack < start) step->Rewind();
  }
  for (const auto& [start, step] : steps) {
    const double position = time - start;
    if (position + kSlack < 0) break;
    // A finished step is left alone, or it would overwrite what later steps do to the same value
    // on every frame.
    const bool resting = step->completed_ && position + kSlack >= step->Length();
    if (!resting && !step->killed_) step->Seek(position);
  }
}

void TweenState::Rewind() {
  underWay_ = completed_ = false;
  position_ = 0;
  pass_ = 0;
  if (apply_) Debug::Contain([this] { apply_(0); });
  SeekSteps(-1);
}

void TweenState::Complete() {
  // Stops a completion callback that completes its own tween from starting over.
  if (std::exchange(completing_, true)) return;
  KillOrphans();
  if (!killed_ && !completed_ && !IsEndless()) Seek(Length());
  Kill();
}

void TweenState::Kill() {
  if (std::exchange(killed_, true)) return;
  for (const Step& step : std::vector(steps_)) step.tween->Kill();
  Call(onKill);
}

void TweenState::KillOrphans() {
  KillTargets([](const Handle<const Object>& object) { return !object; });
}

void TweenState::KillTargets(const std::function<bool(const Handle<const Object>&)>& matches) {
  if (killed_) return;
  // A handle whose object is gone still has an identity, which tells it from a target that was
  // never set.
  if (target.Identity() && matches(target)) return Kill();
  // A tween without any target is spared; otherwise the last line would kill it.
  if (!HasAnyTarget()) return;
  // Killing runs callbacks that may add steps, so this goes by index and holds its own pointer.
  for (size_t i = 0; i < steps_.size(); ++i) Ptr(steps_[i].tween)->KillTargets(matches);
  if (!HasAnyTarget()) Kill();
}

bool TweenState::HasAnyTarget() const {
  return !killed_ && (target.Identity() || std::ranges::any_of(steps_, &TweenState::HasAnyTarget, &Step::tween));
}

bool TweenState::HasTarget(const Handle<const Object>& wanted) const {
  if (killed_ || !wanted) return false;
  return target == wanted || std::ranges::any_of(steps_, [&](const Step& s) { return s.tween->HasTarget(wanted); });
}
