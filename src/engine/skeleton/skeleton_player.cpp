/*
 * Plays animations on numbered tracks and combines them into the motion of a figure's bones. Play
 * and Queue put entries on a track, Advance moves the tracks and then tells listeners, and Motion
 * lays the tracks over the rest motion, with overridden bones last. Tracks refer to animations of
 * the current data and overrides to its bone indices, so new data resets both.
 */
#include "engine/skeleton/skeleton_player.h"

#include "base/debug.h"
#include "engine/scene/attributes.h"
#include "engine/skeleton/rig_library.h"

void SkeletonPlayer::SetData(Ref<const SkeletonData> data) {
  data_ = std::move(data);
  Reset();
}

void SkeletonPlayer::Reset() {
  ClearTracks();
  ClearOverrides();
  if (HasAnimation(firstAnimation_)) Play(firstAnimation_, loopFirst_);
}

void SkeletonPlayer::ReadFigure(Attributes& attributes) {
  // These come before the figure, since SetData below already starts the first animation with
  // them.
  attributes.Read("animation", firstAnimation_);
  attributes.Read("loop", loopFirst_);
  attributes.Read("speed", speed_);
  attributes.Read("mirrored", mirrored_);
  std::string figure;
  if (!attributes.Read("figure", figure)) return;

  RigLibrary& library = RigLibrary::Shared();
  Skin changes;
  // Only parameters that the skin knows are looked for, so other attributes of the component are
  // left alone.
  for (const auto& [parameter, usual] : library.SkinOf(figure)) {
    if (const auto value = attributes.Find(parameter)) changes[parameter] = *value;
  }
  SetData(library.Find(figure, changes));
  if (!data_) {
    attributes.Fail(Format("there is no figure or rig \"{0}\"", figure));
  } else if (!firstAnimation_.empty() && !HasAnimation(firstAnimation_)) {
    attributes.Fail(Format("\"{0}\" has no animation \"{1}\"", figure, firstAnimation_));
  }
}

TrackEntry SkeletonPlayer::EntryFor(std::string_view animation, bool loop, float delay) const {
  if (HasAnimation(animation)) return {data_->FindAnimation(animation), loop, data_->mix, delay};
  Debug::LogError(Format("The figure \"{0}\" has no animation \"{1}\"", data_ ? data_->name : "", animation));
  // An entry without an animation still goes onto the track, so Play and Queue have something to
  // return a reference to.
  return {nullptr, false, 0, delay};
}

TrackEntry& SkeletonPlayer::Play(std::string_view animation, bool loop, int track) {
  return tracks_[track].Play(EntryFor(animation, loop, 0));
}

TrackEntry& SkeletonPlayer::Queue(std::string_view animation, bool loop, float delay, int track) {
  return tracks_[track].Queue(EntryFor(animation, loop, delay));
}

std::string SkeletonPlayer::Current(int track) const {
  const auto found = tracks_.find(track);
  return found != tracks_.end() && found->second.Current() ? found->second.Current()->Name() : std::string();
}

// Removes the tracks above 0 and keeps the base track playing.
void SkeletonPlayer::DropOverlays() { tracks_.erase(tracks_.upper_bound(0), tracks_.end()); }

void SkeletonPlayer::Advance(float seconds) {
  // Listeners hear of it only when every track has moved, so they may play whatever they like.
  std::vector<Track::Happening> happenings;
  // A negative speed is clamped to no movement; time does not run backwards.
  for (auto& [index, track] : tracks_) track.Advance(std::max(0.f, seconds * speed_), happenings);
  for (const Track::Happening& happening : happenings) {
    // An empty event name marks the end of an animation. The entry's own callback runs before the
    // general one.
    if (happening.event.empty()) {
      if (happening.onComplete) Debug::Contain(happening.onComplete);
      onComplete.Raise(happening.animation);
    } else {
      onEvent.Raise({happening.event, happening.animation});
    }
  }
}

std::vector<BoneMotion> SkeletonPlayer::Motion() const {
  std::vector<BoneMotion> motion = RestMotion(*data_);
  // The flag tells a track whether it lies over the base one.
  for (const auto& [index, track] : tracks_) track.Apply(motion, index > 0);
  for (const auto& [bone, position] : overrides_) {
    // SolvePose adds the bone's own position to the offset, so it is subtracted here. Both
    // channels are overwritten, whatever the tracks wrote.
    const Vec2 offset = position - data_->bones[bone].position;
    motion[bone].values[BoneMotion::kX] = offset.x;
    motion[bone].values[BoneMotion::kY] = offset.y;
  }
  return motion;
}

Vec2 SkeletonPlayer::BonePosition(std::string_view bone) const {
  // Takes the origin out of the complete pose, so each call pays for the whole figure, not for one
  // bone.
  return HasBone(bone) ? Pose()[*data_->FindBone(bone)].origin * unitsPerPixel_ : Vec2(0);
}

void SkeletonPlayer::OverrideBone(std::string_view bone, Vec2 position) {
  // The position is converted to the pixels of the rig, before zoom, and counts within the parent
  // bone. At 0.01 units per pixel and zoom 2, an x of 1 is stored as 50.
  if (HasBone(bone)) overrides_[*data_->FindBone(bone)] = position / (unitsPerPixel_ * data_->zoom);
}
