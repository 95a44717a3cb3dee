// A figure: the bones and animations of a rig, dressed in the sprites of one skin. Shared, and never changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/ref.h"
#include "engine/skeleton/rig_animation.h"

struct Sprite;

/// Lengths are pixels, of which a hundred make a world unit.
struct SkeletonData {
  struct Bone {
    std::string name;
    int parent = -1;  ///< Always an earlier bone.
    int aim = -1;     ///< An earlier bone, at which this one's x axis points.
    Vec2 position{0};
    float angle = 0;
    Vec2 scale{1};
    float alpha = 1;
  };
  struct Slot {
    /// What the sprite covers, in the bone's space.
    Rect Area(Vec2 spriteSize) const;

    int bone = 0;
    std::string sprite;  ///< "atlas/name".
    Vec2 position{0};
    Vec2 pivot{0.5f};
    Vec2 size{0};   ///< Zero: the sprite's own.
    float fit = 0;  ///< Above zero: the sprite's longer side.
    Color tint;
  };

  /// The figure of that name in content/rigs, or the rig of that name in its default skin. Empty if there is none.
  static Ref<const SkeletonData> Find(std::string_view name);

  /// Null if there is none.
  const RigAnimation* FindAnimation(std::string_view animation) const;
  bool HasAnimation(std::string_view animation) const { return FindAnimation(animation) != nullptr; }
  /// Seconds; 0 for a missing animation.
  float Length(std::string_view animation) const;
  std::optional<float> EventTime(std::string_view animation, std::string_view event) const;

  std::optional<int> FindBone(std::string_view bone) const;
  /// The width and height of the figure at rest.
  Vec2 Size() const { return RestBounds().Size(); }
  const Rect& RestBounds() const;
  /// The sprite of each slot; empty where it is missing.
  const std::vector<Ref<Sprite>>& Sprites() const;

  std::string name;
  float zoom = 1;  ///< The scale of the whole figure.
  float mix = 0;   ///< Seconds in which one animation blends into the next.
  std::vector<Bone> bones;
  std::vector<Slot> slots;  ///< From back to front.
  Ref<const std::vector<RigAnimation>> animations;

 private:
  // Worked out on first use, since they need the assets.
  mutable std::vector<Ref<Sprite>> sprites_;
  mutable std::optional<Rect> restBounds_;
};
