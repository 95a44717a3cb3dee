// Plays the animations of a figure. Time, events and completion need no display; bones are posed only on demand.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/skeleton/pose.h"
#include "engine/skeleton/track.h"

class Attributes;

struct SkeletonEvent {
  std::string name;
  std::string animation;
};

/// What `SkeletonAnimation` (in the world) and `SkeletonGraphic` (in a canvas) have in common.
/// A higher track overrides the channels that its animation has keys for.
class SkeletonPlayer {
 public:
  /// Empty while there is no figure.
  const Ref<const SkeletonData>& Data() const { return data_; }
  /// Shows another figure, and starts afresh as `Reset` does.
  void SetData(Ref<const SkeletonData> data);
  /// Back to how the layout made it: no overrides, and only its first animation playing.
  void Reset();

  bool HasAnimation(std::string_view animation) const { return data_ && data_->HasAnimation(animation); }
  /// Seconds at speed 1; 0 for a missing animation.
  float Length(std::string_view animation) const { return data_ ? data_->Length(animation) : 0; }

  // Each of these three logs an error for a missing animation, which then completes at once.
  // The entry is for the length of the call: `skeleton->Play("open").OnComplete(...)`.

  /// Replaces whatever plays or waits on the track.
  TrackEntry& Play(std::string_view animation, bool loop = false, int track = 0);
  TrackEntry& Loop(std::string_view animation, int track = 0) { return Play(animation, true, track); }
  /// Starts `delay` seconds after the animation before it has finished its pass.
  TrackEntry& Queue(std::string_view animation, bool loop = false, float delay = 0, int track = 0);

  /// The name of the animation last begun on the track, even if it is over; empty if there is none.
  std::string Current(int track = 0) const;
  /// Leaves the figure in its rest pose.
  void ClearTracks() { tracks_.clear(); }

  /// A factor on time; 0 freezes the figure.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  /// Lets time pass, as every frame does. The speed applies.
  void Advance(float seconds);

  bool Mirrored() const { return mirrored_; }
  void SetMirrored(bool mirrored) { mirrored_ = mirrored; }

  bool HasBone(std::string_view bone) const { return data_ && data_->FindBone(bone); }
  /// Where the bone is now, in the space of this component's node; the origin for a missing bone.
  Vec2 BonePosition(std::string_view bone) const;
  /// Holds a bone at a place within its parent, in the node's units, whatever the animations say.
  void OverrideBone(std::string_view bone, Vec2 position);
  void ClearOverrides() { overrides_.clear(); }
  /// The width and height of the figure at rest, in the node's units.
  Vec2 FigureSize() const { return data_ ? data_->Size() * unitsPerPixel_ : Vec2(0); }

  /// A named event of an animation is reached.
  Event<const SkeletonEvent&> onEvent;
  /// An animation, whose name is given, has finished a pass.
  Event<const std::string&> onComplete;

 protected:
  explicit SkeletonPlayer(float unitsPerPixel) : unitsPerPixel_(unitsPerPixel) {}

  /// `figure`, any parameter of its skin, `animation`, `loop`, `speed` and `mirrored`.
  void ReadFigure(Attributes& attributes);
  /// A pooled object must not come back in the last pose of what was laid over its base track.
  void DropOverlays();

  std::vector<BoneMotion> Motion() const;
  std::vector<BonePose> Pose() const { return SolvePose(*data_, Motion(), mirrored_); }

 private:
  TrackEntry EntryFor(std::string_view animation, bool loop, float delay) const;

  Ref<const SkeletonData> data_;
  std::map<int, Track> tracks_;
  std::map<int, Vec2> overrides_;  ///< Pixels, by bone.
  std::string firstAnimation_;
  bool loopFirst_ = true;
  float speed_ = 1;
  bool mirrored_ = false;
  float unitsPerPixel_;
};
