/*
 * Places a SkeletonPlayer in the world as a renderer. Each update advances the player by the
 * frame's time, and Draw hands its current pose to DrawFigure with the node's matrix. Figures are
 * measured in pixels, and one constant converts them to world units for drawing, bone positions
 * and bounds alike.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "engine/scene/attributes.h"
#include "engine/scene/time.h"
#include "engine/skeleton/figure_mesh.h"

REGISTER_COMPONENT(SkeletonAnimation)

namespace {

constexpr float kWorldUnitsPerPixel = 0.01f;
/// How far, in pixels, a figure may move out of its rest pose before culling could cut it off.
constexpr float kLeeway = 400;

}  // namespace

SkeletonAnimation::SkeletonAnimation() : SkeletonPlayer(kWorldUnitsPerPixel) {}

Vec3 SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
  return GetNode().ToWorld(Vec3(BonePosition(bone), 0));
}

Rect SkeletonAnimation::WorldBounds() {
  const Rect rest = Data() ? Data()->RestBounds() : Rect{Vec2(0), Vec2(0)};
  // Takes the farther side on each axis, so the box is symmetric about the node and also holds the
  // mirrored figure. A rest box from (-50, 0) to (80, 200) reaches (80, 200), with the leeway
  // (480, 600), which is 4.8 by 6 units each way.
  const Vec2 reach = (glm::max(-rest.min, rest.max) + kLeeway) * kWorldUnitsPerPixel;
  return Parallelogram::Of({-reach, reach}, GetNode().WorldMatrix()).Bounds();
}

void SkeletonAnimation::Draw(DrawList& list) {
  if (!Data()) return;
  Material material;
  material.tint = color_;
  DrawFigure(list, *Data(), Pose(), kWorldUnitsPerPixel, GetNode().WorldMatrix(), material);
}

void SkeletonAnimation::ReadAttributes(Attributes& attributes) {
  Renderer::ReadAttributes(attributes);
  ReadFigure(attributes);
  attributes.Read("color", color_);
}

void SkeletonAnimation::OnDisable() {
  Renderer::OnDisable();
  DropOverlays();
}

void SkeletonAnimation::OnUpdate() { Advance(Time::Delta()); }
