/*
 * Connects a renderer to the TileMap on its node and supplies the shared work of placing tiles.
 * OnAttach finds or creates the map and the container, OnAwake draws everything through Reset, and
 * OnEnable subscribes to the map's events. The drawing itself is left to the overrides of Resize
 * and UpdateTileAt.
 */
#include "game/map/tiles/tile_renderer.h"

#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"

namespace {

constexpr char kContainerName[] = "TileRenderer";

}  // namespace

void TileRenderer::OnAttach() {
  tileMap_ = GetNode().GetOrAddComponent<TileMap>();
  parent_ = GetNode().Find(kContainerName);
  if (!parent_) parent_ = Node::Create(kContainerName, GetNode());
}

void TileRenderer::OnAwake() { Reset(); }

void TileRenderer::OnEnable() {
  // The handlers are virtual, so the events reach the derived class's overrides.
  tileMap_->OnUpdateTileAt.Add(this, &TileRenderer::UpdateTileAt);
  tileMap_->OnUpdateTileMap.Add(this, &TileRenderer::RefreshMap);
  tileMap_->OnResize.Add(this, &TileRenderer::Resize);
}

void TileRenderer::OnDisable() {
  if (!tileMap_) return;
  tileMap_->OnUpdateTileAt.RemoveAll(this);
  tileMap_->OnUpdateTileMap.RemoveAll(this);
  tileMap_->OnResize.RemoveAll(this);
}

// Resize goes first, because a derived class may size its table there and ignore cells that the
// table does not hold.
void TileRenderer::Reset() {
  Resize(tileMap_->MapWidth(), tileMap_->MapHeight());
  RefreshMap();
}

void TileRenderer::RefreshMap() {
  for (const Point cell : tileMap_->Cells()) UpdateTileAt(cell.x, cell.y);
  parent_->SetLocalPosition(parentOffset);
}

void TileRenderer::ClearChildren() { parent_->DestroyChildren(); }

Handle<SpriteRenderer> TileRenderer::FirstSpriteOf(const Node& object) {
  // A template never wakes, so its parts are asked for their own switches.
  if (const auto own = object.GetComponent<SpriteRenderer>()) return own;
  for (const auto& child : object.OwnedChildren()) {
    if (const auto found = child->ActiveSelf() ? FirstSpriteOf(*child) : nullptr) return found;
  }
  return {};
}

// With autoPivot, the difference between the pivots is scaled by the cell's box: a sprite pivot of
// (0.5, 0.5) against a cell pivot of (0.5, 0) in a 3 by 1.5 box moves the object by (0, 0.75).
// Without a sprite, the centre counts as its pivot.
Vec3 TileRenderer::PositionOf(int x, int y, const Node& object) const {
  const TileLayout& layout = tileMap_->Layout();
  Vec2 position = layout.PositionOf(Vec2(x, y));
  if (autoPivot) {
    const Handle<SpriteRenderer> part = FirstSpriteOf(object);
    const Vec2 pivot = part && part->GetSprite() ? part->GetSprite()->pivot : Vec2(0.5f);
    position += (pivot - layout.CellPivot()) * layout.CellBox();
  }
  return {position, 0};
}

void TileRenderer::ReadAttributes(Attributes& attributes) {
  attributes.Read("color", color);
  attributes.Read("sortingMethod", sortingMethod, {"none", "layer", "depth"});
  if (const auto name = attributes.Find("sortingLayer")) sortingLayer = SortingLayers::FromName(*name);
  attributes.Read("orderInLayer", orderInLayer);
  attributes.Read("orderDelta", orderDelta);
  attributes.Read("zDepthDelta", zDepthDelta);
  attributes.Read("autoPivot", autoPivot);
  attributes.Read("parentOffset", parentOffset);
}
