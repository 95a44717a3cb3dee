// One track of a skeleton: the animation that plays on it, the one that it blends in from, and those that wait.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/handle.h"
#include "engine/skeleton/rig_animation.h"

/// One play of an animation.
class TrackEntry {
 public:
  /// Without an animation, an entry moves nothing and completes at once.
  TrackEntry(const RigAnimation* animation, bool loop, float mix, float delay = 0);

  const std::string& Name() const { return animation_->name; }
  /// Seconds of one pass, at speed 1.
  float Length() const { return animation_->length; }
  bool Loops() const { return loop_; }
  bool IsOver() const { return passes_ > 0 && !loop_; }

  /// Called at the end of every pass; not once another animation has replaced this one.
  TrackEntry& OnComplete(Action callback);
  /// Seconds in which it blends in, in place of the rig's.
  TrackEntry& SetMix(float seconds);

 private:
  friend class Track;

  void Apply(std::span<BoneMotion> bones) const;

  const RigAnimation* animation_;  ///< Of the data that the owning skeleton keeps alive.
  bool loop_;
  float mix_;
  float delay_;
  Action onComplete_;
  double time_ = 0;
  std::int64_t passes_ = 0;  ///< Completed.
  size_t nextEvent_ = 0;
};

class Track {
 public:
  /// Something that was passed on the way: a named event, or, without a name, the end of a pass.
  struct Happening {
    std::string animation;
    std::string event;
    Action onComplete;
  };

  TrackEntry& Play(TrackEntry entry);
  TrackEntry& Queue(TrackEntry entry);
  const TrackEntry* Current() const { return current_ ? &*current_ : nullptr; }

  void Advance(double seconds, std::vector<Happening>& happenings);
  /// An `overlay` lies over other tracks, and gives way to them when its animation is over.
  void Apply(std::vector<BoneMotion>& bones, bool overlay) const;

 private:
  void Begin(TrackEntry entry);
  void Run(double seconds, std::vector<Happening>& happenings);
  void PlanHandOver();

  std::optional<TrackEntry> current_;
  std::optional<TrackEntry> previous_;
  std::vector<TrackEntry> waiting_;
  double untilHandOver_ = 0;
};
