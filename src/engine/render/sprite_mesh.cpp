/*
 * Lays a sprite over a rectangle by adding quads or triangles to a mesh. Sliced and tiled sprites
 * share `AddGrid`, which cuts each axis into spans and crosses the columns with the rows. A
 * straight fill is a single cut quad, and a radial one is a fan of triangles. Positions and
 * texture coordinates come from the same kind of shares, from 0 to 1, applied to the area and to
 * the sprite's `uv`.
 */
#include "engine/render/sprite_mesh.h"

#include <algorithm>
#include <numbers>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace SpriteMesh {
namespace {

// Bounds the mesh when a tiny sprite covers a huge area, by making the tiles larger than their
// natural size.
constexpr int kMaxTilesPerAxis = 256;

/// A stretch of one axis: where it lies, and what share of the sprite it shows.
struct Span {
  float from, to;
  float spriteFrom, spriteTo;
  bool isBorder;
};

/// The spans across `area` along an axis (0 is x, 1 is y).
std::vector<Span> Spans(const Sprite& sprite, const Rect& area, int axis, float scale, bool tiled) {
  const float low = sprite.border[axis];
  // The border holds left, bottom, right, top, so opposite sides are two apart: x takes 0 and 2, y
  // takes 1 and 3.
  const float high = sprite.border[axis + 2];
  const float length = std::max(area.Size()[axis], 0.f);
  // Borders of 30 and 30 at scale 0.01 need 0.6; in a length of 0.3 the scale drops to 0.005 and
  // they meet in the middle. Without borders the comparison is false, as `length` is not negative,
  // so nothing divides by zero.
  const float borderScale = (low + high) * scale > length ? length / (low + high) : scale;
  const float start = area.min[axis] + low * borderScale;
  const float end = area.max[axis] - high * borderScale;
  const float spriteStart = low / sprite.size[axis];
  const float spriteEnd = 1 - high / sprite.size[axis];

  std::vector<Span> spans = {{area.min[axis], start, 0, spriteStart, true}, {end, area.max[axis], spriteEnd, 1, true}};
  const float tile =
      tiled ? std::max((sprite.size[axis] - low - high) * scale, length / kMaxTilesPerAxis) : end - start;
  // Stretching makes one tile as long as the room. When tiling, room for 2.5 tiles gives 3, the
  // last of which is cut to half its length and shows half of the sprite's middle.
  const int tiles = tile > 0 ? CeilToInt((end - start) / tile) : 0;
  for (int i = 0; i < tiles; ++i) {
    const float from = start + i * tile;
    // The last tile ends exactly at `end`, so rounding leaves no gap before the border.
    const float to = i + 1 == tiles ? end : start + (i + 1) * tile;
    spans.push_back({from, to, spriteStart, Lerp(spriteStart, spriteEnd, (to - from) / tile), false});
  }
  // Drops borders of no width and a middle that has no room.
  std::erase_if(spans, [](const Span& span) { return span.to <= span.from; });
  return spans;
}

Vec2 PointIn(const Rect& rect, Vec2 share) { return rect.min + rect.Size() * share; }
Rect PartOf(const Rect& rect, const Rect& share) { return {PointIn(rect, share.min), PointIn(rect, share.max)}; }

void AddGrid(Mesh& mesh, const Sprite& sprite, const Rect& area, float scale, bool tiled, bool fillCenter) {
  const std::vector<Span> columns = Spans(sprite, area, 0, scale, tiled);
  for (const Span& row : Spans(sprite, area, 1, scale, tiled)) {
    for (const Span& column : columns) {
      // Only spans that lie between the borders on both axes form the centre: of a 3 by 3 grid, 8
      // quads remain.
      if (!fillCenter && !row.isBorder && !column.isBorder) continue;
      mesh.AddQuad({{column.from, row.from}, {column.to, row.to}},
                   PartOf(sprite.uv, {{column.spriteFrom, row.spriteFrom}, {column.spriteTo, row.spriteTo}}));
    }
  }
}

/// A fan from the centre, with a point on the rim at every eighth of a turn: the corners are among them.
void AddRadial(Mesh& mesh, const Sprite& sprite, const Rect& area, const Fill& fill, float amount) {
  constexpr int kEighths = 8;
  const auto addPoint = [&](Vec2 share) {
    mesh.vertices.push_back({PointIn(area, share), PointIn(sprite.uv, share), {}});
  };
  // The mesh may already hold vertices, so the indices count from here.
  const auto center = static_cast<std::uint32_t>(mesh.vertices.size());
  addPoint({0.5f, 0.5f});
  // Angles start at the right and run anticlockwise: Bottom gives -1/4 of a turn, Right 0, Top 1/4
  // and Left 1/2.
  const float startTurn = (static_cast<int>(fill.origin) - 1) / 4.f;
  // An amount of 0.3 takes steps 0 to 3, which sweep 0, 0.125, 0.25 and 0.3 of a turn and make
  // three triangles.
  for (int step = 0; step <= CeilToInt(amount * kEighths); ++step) {
    const float swept = std::min(static_cast<float>(step) / kEighths, amount);
    const float angle = 2 * std::numbers::pi_v<float> * (startTurn + (fill.clockwise ? -swept : swept));
    const Vec2 direction(std::cos(angle), std::sin(angle));
    // Dividing by the larger component pushes the point from the circle out to the square: the
    // direction (0.707, 0.707) reaches the corner (1, 1).
    addPoint(0.5f + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y))));
    // The rim point of a step has index `center + step + 1`, so each triangle joins it to the one
    // before; step 0 has none before it.
    if (step > 0) mesh.indices.insert(mesh.indices.end(), {center, center + step, center + step + 1});
  }
}

}  // namespace

void AddSliced(Mesh& mesh, const Sprite& sprite, const Rect& area, float scale, bool fillCenter) {
  AddGrid(mesh, sprite, area, scale, false, fillCenter);
}

void AddTiled(Mesh& mesh, const Sprite& sprite, const Rect& area, float scale) {
  AddGrid(mesh, sprite, area, scale, true, true);
}

void AddFilled(Mesh& mesh, const Sprite& sprite, const Rect& area, const Fill& fill) {
  const float amount = Clamp01(fill.amount);
  // Written as a negation so that a NaN amount stops here too.
  if (!(amount > 0)) return;
  if (fill.method == FillMethod::Radial) return AddRadial(mesh, sprite, area, fill, amount);

  const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
  Rect share{{0, 0}, {1, 1}};
  if (fill.origin == (axis == 0 ? FillOrigin::Right : FillOrigin::Top)) {
    // A quarter from the right keeps the shares 0.75 to 1 of both area and picture, so the fill
    // uncovers the sprite without squeezing it.
    share.min[axis] = 1 - amount;
  } else {
    share.max[axis] = amount;
  }
  mesh.AddQuad(PartOf(area, share), PartOf(sprite.uv, share));
}

}  // namespace SpriteMesh
