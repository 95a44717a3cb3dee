/*
 * Computes which renderers cover which from the position of an object's cells.
 * `SetEntitySortingOrder` derives order, layer and depth from the tags on the renderers and the
 * settings of the entity layer. `DrawOnTop` overrides that for a drag, and `ReSelfOrder` and
 * `ReOrderLawn` restore the object and its lawn separately, so a dropped object with a lawn needs
 * both.
 */
#include "game/map/manager/drawing_order.h"

#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/com_util/layers.h"
#include "game/effects/tower_out_line.h"
#include "game/map/manager/cells.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/tiles/tile_scene_object_renderer.h"
#include "game/map/view/map_object.h"
#include "ui/sorting_order_tag.h"

namespace MapMgr {
namespace {

constexpr int kDraggedOrder = 100;
constexpr int kLawnOrderStep = 10;

Handle<SetSpriteAndSkeletonLayer> LawnOf(const MapObject& object) {
  return object.Data()->IsGrassLandObject() && object.outline ? object.outline->setLayer : nullptr;
}

// A missing renderer is skipped, so the caller can pass both the mesh and the sprite without
// asking which one the object has.
void Lift(Renderer* renderer) {
  if (!renderer) return;
  renderer->SetSortingLayer(ComUtil::SL_OBJECT_EFFECT);
  renderer->SetSortingOrder(kDraggedOrder);
}

}  // namespace

void SetEntitySortingOrder(Point anchor, MapObject& object) {
  const TileSceneObjectRenderer& layer = EntityRender();
  // With a positive `orderDelta`, a greater x + y gives a lower order, which puts the cell further
  // back.
  const auto orderAt = [&](Point cell) { return layer.orderDelta * (layer.orderInLayer - cell.x - cell.y); };
  const auto& cells = object.StaticMapGridList();
  Node& node = object.GetNode();

  // Inactive children are included, so that they are already in the right order when they are
  // switched on.
  for (const Handle<Renderer>& renderer : node.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    const Handle<SortingOrderTag> tag = renderer->GetComponent<SortingOrderTag>();
    if (!tag) continue;
    // A large object is drawn as if it stood midway between its nearest and its farthest cell.
    const int near = tag->sortingOrder + orderAt(anchor);
    // With a tag of 0, `orderDelta` 10 and `orderInLayer` 0, a 2x2 object at (2, 3) has -50 for
    // its anchor and -70 for (3, 4), so it gets -120 / 2 + 1 = -59. This needs the farthest cell
    // to be last in the list.
    const int order = cells.empty() ? near : (near + tag->sortingOrder + orderAt(cells.back()->GetPoint())) / 2 + 1;
    renderer->SetSortingOrder(order);
    renderer->SetSortingLayerId(tag->sortingLayer != 0 ? tag->sortingLayer : layer.sortingLayer);
    node.SetLocalPosition(Vec3(Vec2(node.LocalPosition()), layer.DepthOf(anchor.x, anchor.y, tag->zOrder)));
  }
}

void ReSelfOrder(Loan<MapObject> object) { SetEntitySortingOrder(object->StaticPos(), *object); }

void DrawOnTop(MapObject& object) {
  if (const auto lawn = LawnOf(object)) lawn->SetLayerData(ComUtil::SL_DECORATION);
  Lift(object.MeshRender().Get());
  Lift(object.spriteRenderer.Get());
  if (object.Data()->IsGuildEntrance()) object.SetGuildIconLayer();
}

void ReOrderLawn(MapObject& object) {
  const Point anchor = object.StaticPos();
  // An anchor of (2, 3) gives (1 - 2 - 6) * 10 = -70; y weighs twice as much as x here, unlike in
  // the order of the objects.
  if (const auto lawn = LawnOf(object))
    lawn->SetLayerData(ComUtil::SL_GRASS, (1 - anchor.x - 2 * anchor.y) * kLawnOrderStep);
}

}  // namespace MapMgr
