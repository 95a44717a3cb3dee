/*
 * Moves the entries of a track through time and lays their poses over the bones. Advance splits a
 * frame at each hand-over, Run moves the clocks and collects events and finished passes, and Apply
 * blends the current entry with the one before it or with the tracks below. Callbacks are handed
 * out with the happenings and not called here.
 */
#include "engine/skeleton/track.h"

#include <algorithm>
#include <cmath>

#include "base/geometry.h"

namespace {

/// Frame times that should add up to a length miss it by rounding; that must not cost a frame.
constexpr double kSlack = 1e-6;

const RigAnimation& NoAnimation() {
  static const RigAnimation none;
  return none;
}

void Blend(std::vector<BoneMotion>& bones, const std::vector<BoneMotion>& other, float otherShare) {
  for (size_t i = 0; i < bones.size(); ++i) {
    for (int channel = 0; channel < BoneMotion::kChannelCount; ++channel) {
      bones[i].values[channel] = Lerp(bones[i].values[channel], other[i].values[channel], otherShare);
    }
  }
}

}  // namespace

// `animation_` is declared before `loop_`, so Length() can already be used here. An animation
// without length never loops, because Apply and Run divide by the length of a loop.
TrackEntry::TrackEntry(const RigAnimation* animation, bool loop, float mix, float delay)
    : animation_(animation ? animation : &NoAnimation()), loop_(loop && Length() > 0), mix_(mix), delay_(delay) {}

TrackEntry& TrackEntry::OnComplete(Action callback) {
  onComplete_ = std::move(callback);
  return *this;
}

TrackEntry& TrackEntry::SetMix(float seconds) {
  mix_ = seconds;
  return *this;
}

void TrackEntry::Apply(std::span<BoneMotion> bones) const {
  animation_->Apply(static_cast<float>(loop_ ? std::fmod(time_, Length()) : time_), bones);
}

TrackEntry& Track::Play(TrackEntry entry) {
  waiting_.clear();
  Begin(std::move(entry));
  return *current_;
}

TrackEntry& Track::Queue(TrackEntry entry) {
  waiting_.push_back(std::move(entry));
  if (waiting_.size() == 1) PlanHandOver();
  return waiting_.back();
}

void Track::Begin(TrackEntry entry) {
  // An entry that has not been seen yet is nothing to blend from.
  if (current_ && current_->time_ > 0) previous_ = std::move(current_);
  current_ = std::move(entry);
}

void Track::PlanHandOver() {
  if (waiting_.empty()) return;
  untilHandOver_ = waiting_.front().delay_;
  // What is left of the running pass counts too: at 4.5 seconds of a 2 second loop, with 2 passes
  // done, that is 3 * 2 - 4.5 = 1.5.
  if (current_ && !current_->IsOver()) {
    untilHandOver_ += static_cast<double>(current_->passes_ + 1) * current_->Length() - current_->time_;
  }
}

void Track::Advance(double seconds, std::vector<Happening>& happenings) {
  // With 0.3 seconds to the hand-over, a frame of 0.5 gives 0.3 to the old entry, so that its end
  // is still reported, and 0.2 to the next.
  while (!waiting_.empty() && untilHandOver_ <= seconds + kSlack) {
    Run(untilHandOver_, happenings);
    seconds = std::max(0.0, seconds - untilHandOver_);
    Begin(std::move(waiting_.front()));
    waiting_.erase(waiting_.begin());
    PlanHandOver();
  }
  untilHandOver_ -= seconds;
  Run(seconds, happenings);
}

void Track::Run(double seconds, std::vector<Happening>& happenings) {
  if (!current_) return;
  TrackEntry& entry = *current_;
  entry.time_ += seconds;
  // Only its clock moves: it reports nothing more, and IsOver still tells whether it had ended
  // when it was replaced.
  if (previous_) previous_->time_ += seconds;
  if (entry.time_ >= entry.mix_ && seconds > 0) previous_.reset();

  const auto& events = entry.animation_->events;
  const double length = entry.Length();
  // A 1 second loop at 3.5 seconds with no pass counted reports its events and one end, counts 3
  // passes, and then reports the events up to 0.5.
  while (!entry.IsOver()) {
    const double inPass = entry.time_ + kSlack - static_cast<double>(entry.passes_) * length;
    // Stops at the first event still ahead, so the events must be in the order of their share.
    for (; entry.nextEvent_ < events.size() && events[entry.nextEvent_].share * length <= inPass; ++entry.nextEvent_) {
      happenings.push_back({entry.Name(), events[entry.nextEvent_].name, {}});
    }
    if (inPass < length) return;
    happenings.push_back({entry.Name(), {}, entry.onComplete_});
    entry.nextEvent_ = 0;
    // Whole passes that one long frame jumps over are skipped.
    entry.passes_ += entry.loop_ ? static_cast<std::int64_t>(inPass / length) : 1;
  }
}

void Track::Apply(std::vector<BoneMotion>& bones, bool overlay) const {
  if (!current_) return;
  const TrackEntry& entry = *current_;
  // How far a blend is that began that many seconds ago.
  const auto blended = [&](double since) { return entry.mix_ > 0 ? static_cast<float>(since) / entry.mix_ : 1; };
  const bool givingWay = overlay && entry.IsOver() && !entry.animation_->hold;
  const bool blendingIn = (previous_ || overlay) && blended(entry.time_) < 1;
  if (!givingWay && !blendingIn) return entry.Apply(bones);

  std::vector<BoneMotion> other = bones;
  if (previous_ && !(overlay && previous_->IsOver())) previous_->Apply(other);
  entry.Apply(bones);
  // With a mix of 0.2, an entry that began 0.05 seconds ago has a share of 0.25 and the other pose
  // 0.75.
  Blend(bones, other, givingWay ? blended(entry.time_ - entry.Length()) : 1 - blended(entry.time_));
}
