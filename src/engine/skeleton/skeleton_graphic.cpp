/*
 * Draws a SkeletonPlayer's figure inside a canvas. Draw fits the box of the rest pose, not of the
 * current one, into the rectangle, so the size stays steady while animations move the bones.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/scene/time.h"
#include "engine/skeleton/figure_mesh.h"

REGISTER_COMPONENT(SkeletonGraphic)

void SkeletonGraphic::Draw(DrawList& list, const Mat4& toWorld, Color tint) {
  if (!Data()) return;
  float scale = 1;
  Vec2 origin{0};
  const Rect area = GetRect().LocalRect();
  // Without an area on both sides there is nothing to fit, and the divisions below could be by
  // zero.
  if (const Rect& rest = Data()->RestBounds(); !area.Empty() && !rest.Empty()) {
    scale = std::min(area.Width() / rest.Width(), area.Height() / rest.Height());
    // Moves the scaled rest centre onto the rectangle's centre. Mirroring flips the x of that
    // centre: at x 10 and scale 2 the shift is -20, but +20 when mirrored.
    origin = area.Center() - rest.Center() * Vec2(Mirrored() ? -scale : scale, scale);
  }
  Material tinted = material;
  tinted.tint = material.tint * tint * GetColor();
  DrawFigure(list, *Data(), Pose(), scale, glm::translate(toWorld, Vec3(origin, 0)), tinted);
}

void SkeletonGraphic::ReadAttributes(Attributes& attributes) {
  Graphic::ReadAttributes(attributes);
  ReadFigure(attributes);
}

void SkeletonGraphic::OnDisable() {
  Graphic::OnDisable();
  DropOverlays();
}

void SkeletonGraphic::OnUpdate() { Advance(Time::Delta()); }
