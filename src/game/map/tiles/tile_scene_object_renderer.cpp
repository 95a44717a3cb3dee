/*
 * Keeps at most one node per cell in a table indexed like the map. A change to a cell releases its
 * node, clones or borrows a new one, places it, sorts it by its SortingOrderTag components and
 * then raises OnRenderTile. The tags hold the template's own order and depth, so sorting starts
 * from those values and not from the last result. An owner can replace creation and destruction,
 * or move nodes between cells with ChangeTileMap.
 */
#include "game/map/tiles/tile_scene_object_renderer.h"

#include <algorithm>

#include "base/debug.h"
#include "engine/render/sprite_renderer.h"
#include "ui/sorting_order_tag.h"

REGISTER_COMPONENT(TileSceneObjectRenderer)

namespace {

constexpr float kFarthestZ = 4;
constexpr float kDepthScale = 0.01f;

void CollectNodes(Node& node, std::vector<Handle<Node>>& nodes) {
  nodes.push_back(node);
  for (const auto& child : node.OwnedChildren()) CollectNodes(*child, nodes);
}

/// Empty for a part that has a tag already, or takes none.
Handle<SortingOrderTag> AddTag(Node& part) {
  // An existing tag keeps its values, since by then the part's z may already include a cell's
  // depth.
  if (part.FindComponent<SortingOrderTag>() || part.FindComponent<SortingOrderTagImmune>()) return {};
  const auto tag = part.AddComponent<SortingOrderTag>();
  tag->zOrder = part.LocalPosition().z;
  return tag;
}

void SetDepth(Node& object, float z) { object.SetLocalPosition({Vec2(object.LocalPosition()), z}); }

}  // namespace

void TileSceneObjectRenderer::Resize(int width, int height) {
  if (std::ssize(sceneObjectMap_) == width * height) return;
  ClearChildren();
  sceneObjectMap_.assign(width * height, nullptr);
}

void TileSceneObjectRenderer::UpdateTileAt(int x, int y) {
  if (!Holds(IndexOf(x, y))) return;
  Release(x, y);
  OnRenderTile.Raise(x, y, Draw(x, y));
}

// The slot is emptied on both paths, so a node handed to OverrideDestoryInstance is not released
// again.
void TileSceneObjectRenderer::Release(int x, int y) {
  const Handle<Node> object = sceneObjectMap_[IndexOf(x, y)];
  if (object && OverrideDestoryInstance) {
    OverrideDestoryInstance(x, y, *object);
  } else if (object) {
    object->SetActive(false);
    object->Destroy();
  }
  sceneObjectMap_[IndexOf(x, y)] = nullptr;
}

Handle<Node> TileSceneObjectRenderer::Draw(int x, int y) {
  const Ref<ScriptableTile> tile = CurTile().GetTileAt(x, y);
  const Handle<Node> look = tile ? tile->GetTile(&CurTile(), {x, y}) : nullptr;
  if (!look) return {};
  const Handle<Node> object = OverrideCreateInstance ? OverrideCreateInstance(x, y, *look) : look->Clone();
  if (!object) return {};

  if (auto* setter = object->FindComponent<ITileIndexSetter>()) {
    setter->SetTileIndex(tile->GetTileIndex(&CurTile(), {x, y}));
  }
  // The tags must be made first, while the node still has the template's order and z; the steps
  // below overwrite them.
  CheckSoringOrderTag(*object);
  object->SetName(Format("[{0},{1}]_{2}", x, y, look->Name()));
  object->SetParent(Container());
  object->SetLocalScale(1);
  sceneObjectMap_[IndexOf(x, y)] = object;
  // PositionOf gives a z of 0, so ReOrder has to come after this to set the depth.
  object->SetLocalPosition(PositionOf(x, y, *object));
  ReOrder(x, y, *object);
  return object;
}

Handle<Node> TileSceneObjectRenderer::GetTileSceneObject(int x, int y) const {
  if (Holds(IndexOf(x, y))) return sceneObjectMap_[IndexOf(x, y)];
  Debug::LogError("长度不匹配");
  return {};
}

// The node that the cell showed before is neither hidden nor destroyed, so it stays the caller's
// concern. An index outside the table is ignored without a message.
void TileSceneObjectRenderer::ChangeTileMap(int x, int y, Handle<Node> object) {
  if (!Holds(IndexOf(x, y))) return;
  if (object && object->Parent() != Container()) object->SetParentInPlace(Container());
  sceneObjectMap_[IndexOf(x, y)] = std::move(object);
}

TileSceneObjectRenderer::NearTiles TileSceneObjectRenderer::GetNearTitle(Point point) const {
  NearTiles tiles;
  std::ranges::transform(point.Surrounded8AndSelfList(), tiles.begin(),
                         [this](Point cell) { return CurTile().GetTileAt(cell); });
  return tiles;
}

// Layer sorting needs tags on renderers only, together with their order. Depth sorting goes
// through every node, even one that draws nothing.
void TileSceneObjectRenderer::CheckSoringOrderTag(Node& object) const {
  if (sortingMethod == SortingMethod::SortingLayer) {
    for (const auto& part : object.GetComponentsInChildren<Renderer>(Inactive::Include)) {
      if (const auto tag = AddTag(part->GetNode())) tag->sortingOrder = part->SortingOrder();
    }
  } else if (sortingMethod == SortingMethod::ZDepth) {
    std::vector<Handle<Node>> parts;
    CollectNodes(object, parts);
    for (const Handle<Node>& part : parts) AddTag(*part);
  }
}

void TileSceneObjectRenderer::ReOrder(int x, int y, Node& object) {
  if (sortingMethod == SortingMethod::None) return;
  for (const auto& tag : object.GetComponentsInChildren<SortingOrderTag>(Inactive::Include)) {
    if (sortingMethod == SortingMethod::ZDepth) {
      SetDepth(object, tag->zOrder + zDepthDelta * static_cast<float>(IndexOf(x, y)));
    } else if (const auto part = tag->GetComponent<Renderer>()) {
      part->SetSortingOrder(tag->sortingOrder + orderDelta * (orderInLayer - x - 2 * y));
      part->SetSortingLayerId(tag->sortingLayer != 0 ? tag->sortingLayer : sortingLayer);
      SetDepth(object, DepthOf(x, y, tag->zOrder));
      // Raised last, so that a listener can replace the order, layer or depth just set.
      OverrideReOrder.Raise(x, y, *tag, *part);
    }
  }
}

// With a delta of 10, an own order of 0 and orderInLayer 0, cells (0, 0) and (1, 1) give 0 and
// -20, so the part gets -10 + 1 = -9. Parts without a tag keep their order.
void TileSceneObjectRenderer::SortOverCells(Point nearCell, Point farCell, Node& object) const {
  for (const auto& part : object.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    const auto tag = part->GetComponent<SortingOrderTag>();
    if (!tag) continue;
    const auto orderAt = [&](Point cell) { return tag->sortingOrder + orderDelta * (orderInLayer - cell.x - cell.y); };
    part->SetSortingOrder((orderAt(nearCell) + orderAt(farCell)) / 2 + 1);
    SetDepth(object, DepthOf(nearCell.x, nearCell.y, tag->zOrder));
  }
}

// A higher index gives a smaller z. With the default step, index 100 and a zOrder of 0 give 4 -
// 0.1 * 100 * 0.01 = 3.9; kDepthScale applies to the step, not to zOrder.
float TileSceneObjectRenderer::DepthOf(int x, int y, float zOrder) const {
  return kFarthestZ - (zOrder + zDepthDelta * static_cast<float>(IndexOf(x, y)) * kDepthScale);
}

// The object itself must carry a tag; its children are not searched.
float TileSceneObjectRenderer::GetSortingOrderValue(int x, int y, const Node& object) const {
  const Handle<SortingOrderTag> tag = object.GetComponent<SortingOrderTag>();
  if (sortingMethod != SortingMethod::SortingLayer)
    return tag->zOrder + zDepthDelta * static_cast<float>(IndexOf(x, y));
  return static_cast<float>(tag->sortingOrder + orderDelta * (orderInLayer - x - y));
}

void TileSceneObjectRenderer::SetSortingMethodOrder(const Node& object, std::string_view sortingLayerName) const {
  if (sortingMethod != SortingMethod::SortingLayer) return;
  for (const auto& part : object.GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    part->SetSortingLayer(sortingLayerName);
  }
}
