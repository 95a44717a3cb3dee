/*
 * Draws each segment as a quad whose thickness is in world units, whatever the node's scale.
 */
#include "engine/render/line_renderer.h"

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(LineRenderer)

namespace {

/// Keeps the bounds of a level or upright line from being empty.
constexpr float kLeastReach = 0.001f;

}  // namespace

Rect LineRenderer::WorldBounds() {
  if (points.empty()) return {};
  Rect local{points.front(), points.front()};
  for (const Vec2 point : points) local = local.Union({point, point});
  const Rect world = Parallelogram::Of(local, GetNode().WorldMatrix()).Bounds();
  const float reach = std::max(width / 2, kLeastReach);
  return {world.min - reach, world.max + reach};
}

void LineRenderer::Draw(DrawList& list) {
  const Material material{.tint = color};
  const float thickness = std::max(width, list.PixelSize());
  // Of 4 points, separate segments take 0-1 and 2-3; a path has 1-2 as well. Without a partner,
  // the last point of an odd number is left out.
  for (std::size_t i = 0; i + 1 < points.size(); i += connected ? 1 : 2) {
    const Vec2 from(GetNode().ToWorld({points[i], 0}));
    const Vec2 along = Vec2(GetNode().ToWorld({points[i + 1], 0})) - from;
    const Vec2 side = Normalized(Vec2(-along.y, along.x)) * thickness;
    // Going back half the side centres the quad: along (4, 0) with thickness 2, the side is (0, 2)
    // and the corner lies 1 below `from`.
    list.Add(Parallelogram{from - side / 2.f, along, side}, Rect(), material);
  }
}

void LineRenderer::ReadAttributes(Attributes& attributes) {
  Renderer::ReadAttributes(attributes);
  attributes.Read("points", points);
  attributes.Read("connected", connected);
  attributes.Read("width", width);
  attributes.Read("color", color);
}
