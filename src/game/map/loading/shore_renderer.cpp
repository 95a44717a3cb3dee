/*
 * Stamps one sprite over every coastal cell three times, from the widest band to the narrowest, so
 * that each band leaves only a rim of the one beneath it. Changes to the land only mark the coast
 * as stale, and WorldBounds then rebuilds the cell list through FindCoast. Draw does not rebuild
 * anything, so after a change WorldBounds has to run before it.
 */
#include "game/map/loading/shore_renderer.h"

#include <cmath>

#include "engine/scene/attributes.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(ShoreRenderer)

namespace {

// The size of each band, as a multiple of the sprite's.
constexpr float kSandScale = 1;
constexpr float kSurfScale = 1.075f;
constexpr float kShallowsScale = 1.36f;
/// How far the water runs out and back.
constexpr float kSwell = 0.025f;
// One full swell takes 2π / 1.4, about 4.5 seconds.
constexpr double kSwellRadiansPerSecond = 1.4;

}  // namespace

void ShoreRenderer::OnAwake() {
  land_ = GetNode().GetComponentInParent<TileSceneObjectRenderer>();
  land_->OnRenderTile.Add(this, [this] { stale_ = true; });
  land_->CurTile().OnResize.Add(this, [this] { stale_ = true; });
}

void ShoreRenderer::FindCoast() {
  const TileMap& map = land_->CurTile();
  // The widest the shallows ever get, 1.36 + 0.025 = 1.385 sprites, so the bounds hold through the
  // whole swell.
  const Vec2 reach = sprite_->Bounds().Size() * (kShallowsScale + kSwell);
  coast_.clear();
  bounds_ = {};
  for (const Point cell : map.Cells()) {
    if (!map.GetTileAt(cell) || !map.IsEdge(cell)) continue;
    const Rect area = Rect::Around(map.Layout().PositionOf(cell.ToVec2() + 0.5f), reach);
    // The first cell sets the bounds outright, so the default rect is never merged in. The test
    // needs `coast_` as it was before this cell is pushed.
    bounds_ = coast_.empty() ? area : bounds_.Union(area);
    coast_.push_back(area.Center());
  }
  stale_ = false;
}

Rect ShoreRenderer::WorldBounds() {
  if (stale_) FindCoast();
  return Parallelogram::Of(bounds_, GetNode().WorldMatrix()).Bounds();
}

void ShoreRenderer::Draw(DrawList& list) {
  // The bands are opaque, so the cells' shapes run together into one outline.
  const float swell = kSwell * static_cast<float>(std::sin(Time::Now() * kSwellRadiansPerSecond));
  // Shallows and surf move against each other: at full swell they are 1.335 and 1.1, at the lowest
  // 1.385 and 1.05. The surf thus stays wider than the sand at 1.
  DrawBand(list, shallows_, kShallowsScale - swell);
  DrawBand(list, surf_, kSurfScale + swell);
  DrawBand(list, sand_, kSandScale);
}

void ShoreRenderer::DrawBand(DrawList& list, Color color, float scale) const {
  const Material material{.texture = sprite_->texture, .tint = color};
  const Vec2 size = sprite_->Bounds().Size() * scale;
  for (const Vec2 centre : coast_) {
    const auto quad = Parallelogram::Of(Rect::Around(centre, size), GetNode().WorldMatrix());
    if (quad.Bounds().Overlaps(list.View())) list.Add(quad, sprite_->uv, material);
  }
}

void ShoreRenderer::ReadAttributes(Attributes& attributes) {
  Renderer::ReadAttributes(attributes);
  attributes.Read("sprite", sprite_);
  attributes.Read("shallows", shallows_);
  attributes.Read("surf", surf_);
  attributes.Read("sand", sand_);
}
