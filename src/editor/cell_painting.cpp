// The strokes of the editing panel and the brushes of each layer.
#include "base/debug.h"
#include "base/strings.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "game/effects/sentry_tower_mount_object.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/tiles/map_util.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace TableDataMgr;

constexpr int kSentryTower = 4301;
constexpr int kWaterTerrain = 1;
// Both are tile indices for `BrushGrassTile`, which stores ld 1 for either and puts the index in
// hue.
constexpr int kPlainLand = 0;
constexpr int kWaterLand = 1;
// Footprints grow from their anchor towards higher x and y, so an anchor 3 cells back still
// reaches the asked cell if its object is 4 cells long. A longer object would escape the searches
// that use this reach.
constexpr int kNeighbourReach = 3;
constexpr std::string_view kDecorateLayer = "Decorate";
/// The popup hangs on its tower, this far over the tower's foot and at this scale.
constexpr Vec3 kPopupPlace{0, 4, 0};
constexpr float kPopupScale = 0.03f;

// An id without a table row, or a row with fewer than two area numbers, counts as a single cell,
// so unknown objects still occupy their anchor.
Point AreaOf(int id) {
  const auto row = TryGetSingleMapObjectTableData(id);
  if (!row || row->area.size() < 2) return Point::kOne;
  return {row->area[0], row->area[1]};
}

// The anchor is the corner with the lowest x and y. Anchor (5, 5) with area 2 x 3 gives (5, 5),
// (5, 6), (5, 7), (6, 5), (6, 6), (6, 7). Cells are not checked against the map, so callers test
// the bounds themselves.
std::vector<Point> FootprintOf(Point anchor, Point area) {
  std::vector<Point> cells;
  for (int i = 0; i < area.x; ++i) {
    for (int j = 0; j < area.y; ++j) cells.push_back(anchor + Point{i, j});
  }
  return cells;
}

bool Contains(const std::vector<Point>& cells, Point cell) { return std::ranges::count(cells, cell) > 0; }

TerrainEditorMgr& Manager() { return *TerrainEditorMgr::Instance; }

void Tip(const std::string& text) { TerrainEditor::Instance->SetTipText(text); }

/// The id that the object tile at a cell shows, 0 without one.
int ObjectIdAt(Point cell) {
  const auto objects = Manager().LayerOf(EditorGridEnum::物件);
  if (!objects || !objects->HasTileAt(cell.x, cell.y)) return 0;
  // The id is not stored in the tile itself: it is parsed from the object name that belongs to the
  // template's name. A tile of another type, one without a template and a name that is no number
  // all give 0, the same as an empty cell.
  const auto simple = std::dynamic_pointer_cast<SimpleTile>(objects->tileMap->GetTileAt(cell).Shared());
  if (!simple || !simple->Template()) return 0;
  return Strings::Parse<int>(Manager().GetObjectName(simple->Template()->Name())).value_or(0);
}

/// Destroys the listed object under the finger's selection. Only a listed object goes, never the layer that holds it.
void EraseSelected(std::vector<Handle<Node>>& placed, const Gesture* event) {
  // Erasing needs the gesture that hit the object; a call without one leaves the list as it was.
  if (!event || !event->selection) return;
  const auto owner =
      std::ranges::find_if(placed, [&](const Handle<Node>& node) { return node && event->selection->IsInside(*node); });
  if (owner == placed.end()) return;
  (*owner)->Destroy();
  // The handle leaves the list together with the node, so later searches and drags do not meet a
  // destroyed object.
  placed.erase(owner);
}

/// Lists a newly placed object once.
void Keep(std::vector<Handle<Node>>& placed, const Handle<Node>& copy) {
  // A second entry for the same node would outlive the erase of the first, since `EraseSelected`
  // removes one entry per call.
  if (std::ranges::count(placed, copy) > 0) return Debug::Log("错误，存在相同引用");
  placed.push_back(copy);
}

}  // namespace

// The pool is built on the first call and shared by every caller, so a popup recycled by
// `CloseTowerPopup` can be handed out again by `OpenTowerPopup`.
ViewPool<SentryTowerEditorUICtrl>& PoolMgr_SentryTowerEditorUICtrl() {
  static ViewPool<SentryTowerEditorUICtrl> pool{"SentryTowerEditorUI"};
  return pool;
}

// Strokes

void OperationTerrainEditorUI::Event_FingerDown(int, const FingerEvent& event) {
  if (!currentOperation || canDrag_ || EventSystem::IsPointerOverInterface()) return;
  // The left button paints and the right one erases for the whole stroke. With neither held, the
  // choice of the previous stroke stays.
  if (Input::GetMouseButton(MouseButton::Left)) {
    addOrDelete = true;
  } else if (Input::GetMouseButton(MouseButton::Right)) {
    addOrDelete = false;
  }
  Debug::Log("编辑开始");
  startPoint = {-1, -1};
  // `Drag` and `DragEnd` skip a cell equal to this one. Resetting it to a place off the map lets a
  // new stroke begin or end on the cell where the last one stopped.
  lastGridPoint = {-1, -2};
  lineGridPoint = {-1, -1};
  const bool pressedNow = Input::GetMouseButtonDown(MouseButton::Left) || Input::GetMouseButtonDown(MouseButton::Right);
  // Only the free brush paints on the press itself. A box waits for `DragEnd`, because its second
  // corner is not known yet.
  if (!canDragDecorate_ && pressedNow && (operationIndex & Editor) != 0 && currentOperation->tileMap &&
      brushStyle == BrushStyle::None) {
    startPoint = CellUnderPointer();
    region = GetRegion(startPoint);
    // The event goes along because erasing a decoration or entrance needs its selection; the drag
    // handlers pass null, as they serve layers painted by cell.
    BrushTile(&event);
    // Marks the pressed cell as done, so that `Drag` does not paint it a second time.
    lastGridPoint = startPoint;
  }
}

void OperationTerrainEditorUI::Event_Drag(int, const DragGesture& drag) {
  if (canDrag_) return;
  // Layers painted by cell go through the three drag handlers. Decorations and entrances have no
  // cell and follow the pointer directly below.
  if (currentEditorGridEnum != EditorGridEnum::装饰 && currentEditorGridEnum != EditorGridEnum::入口) {
    switch (drag.phase) {
      case GesturePhase::Started:
        return DragStart(drag);
      case GesturePhase::Updated:
        return Drag(drag);
      case GesturePhase::Ended:
        return DragEnd(drag);
    }
    return;
  }
  if (!canDragDecorate_ || !drag.selection || drag.selection->Layer() != Layers::FromName(kDecorateLayer)) return;
  // Only a placed decoration or entrance moves, whichever part of it the finger caught.
  const auto& placed = currentEditorGridEnum == EditorGridEnum::装饰 ? Manager().decorateList : Manager().entranceList;
  const auto owner =
      std::ranges::find_if(placed, [&](const Handle<Node>& node) { return node && drag.selection->IsInside(*node); });
  if (owner == placed.end()) return;
  switch (drag.phase) {
    case GesturePhase::Started:
      choiceDecorate = *owner;
      break;
    case GesturePhase::Updated:
      // The object caught at the start is the one that moves. If the selection belongs to another
      // listed object by now, that one stays where it is.
      if (choiceDecorate && *owner == choiceDecorate) {
        const Vec3 world = PointerWorld();
        choiceDecorate->SetPosition(Vec3(world.x, world.y, -1));
      }
      break;
    case GesturePhase::Ended:
      choiceDecorate = nullptr;
      break;
  }
}

void OperationTerrainEditorUI::DragStart(const DragGesture& drag) {
  if (EventSystem::IsPointerOverInterface()) return;
  Debug::Log("编辑开始");
  // In edit mode a drag needs a start corner for the box brush alone, as the free brush got its
  // cell on the press. Outside it, copy and cut both need one.
  if (IsEditMode()) {
    if (brushStyle != BrushStyle::BoxUp) return;
  } else if ((operationIndex & (EditorCopy | EditorCut)) == 0) {
    return;
  }
  // A drag is reported once the finger has strayed, so its first cell is where the finger came down.
  startPoint = CellAt(drag.startPosition);
}

void OperationTerrainEditorUI::Drag(const DragGesture&) {
  if (EventSystem::IsPointerOverInterface() || (operationIndex & Preview) != 0) return;
  const Point cell = CellUnderPointer();
  if (IsEditMode()) {
    // The pointer reports many positions within one cell; the marker and the region are worked out
    // once per cell entered.
    if (cell == lineGridPoint) return;
    lineGridPoint = cell;
    if (const Handle<MapUtil> grid = MapUtil::Instance; grid && grid->tran && currentOperation->tileMap) {
      grid->tran->SetPosition(currentOperation->tileMap->Coordinate2WorldPosition(cell));
    }
    if (brushStyle == BrushStyle::None) {
      if (!currentOperation->tileMap || cell == lastGridPoint) return;
      lastGridPoint = cell;
      region = GetRegion(cell);
      BrushTile(nullptr);
      return;
    }
    // Merely previews the box: this updates `region` and draws its outline, and the tiles are laid
    // in `DragEnd`.
    GetRegion(startPoint, cell);
    return;
  }
  if ((operationIndex & (EditorCopy | EditorCut)) == 0) return;
  if (canCopyObject_) {
    if (startCopyPoint == endCopyPoint) Debug::Log("起点和终止一致 不能Copy");
    // The outline keeps the size of the chosen block while it follows the pointer. A block from
    // (2, 2) to (5, 4) gives the offset (-3, -2), so a pointer at (10, 10) outlines (7, 8) to (10,
    // 10), again 4 x 3 cells.
    GetRegion(cell, cell + (startCopyPoint - endCopyPoint));
  } else {
    GetRegion(startPoint, cell);
  }
}

void OperationTerrainEditorUI::DragEnd(const DragGesture&) {
  if (EventSystem::IsPointerOverInterface()) return;
  const Point cell = CellUnderPointer();
  if (IsEditMode()) {
    // The free brush has already painted its cells during the press and the drag, so nothing is
    // left to do at the end.
    if (brushStyle == BrushStyle::None || !currentOperation->tileMap) return;
    Debug::Log("用刷子刷出地形");
    if (cell == lastGridPoint) return;
    lastGridPoint = cell;
    region = GetRegion(startPoint, cell);
    BrushTile(nullptr);
    if (MapUtil::Instance) MapUtil::Instance->ClearLineList();
    return;
  }
  if ((operationIndex & (EditorCopy | EditorCut)) == 0) return;
  // Copy and cut take two strokes. Without `canCopyObject_` the stroke records the corners of the
  // source block further down; with it, the stroke puts that block at the pointer, using those
  // recorded corners.
  if (canCopyObject_) {
    const Point end = cell + (startCopyPoint - endCopyPoint);
    if ((operationIndex & EditorCopy) != 0) {
      Debug::Log("开始Copy资源");
      BrushCopyData(startCopyPoint, endCopyPoint, cell, end);
    } else {
      Debug::Log("开始Cut资源");
      BrushCutData(startCopyPoint, endCopyPoint, cell, end);
    }
    if (MapUtil::Instance) MapUtil::Instance->ClearLineList();
    return;
  }
  if (cell == lastGridPoint) return;
  lastGridPoint = cell;
  region = GetRegion(startPoint, cell);
  // These corners outlive the stroke: the placing stroke takes both its source and the size of its
  // outline from them.
  startCopyPoint = startPoint;
  endCopyPoint = cell;
  if (MapUtil::Instance) MapUtil::Instance->ClearLineList();
}

// Sets the member `region` as well as returning it, so callers that drop the result, as `Drag`
// does for its preview, still change what `BrushTile` would paint.
std::vector<Point> OperationTerrainEditorUI::GetRegion(Point cell) {
  region = {cell};
  return region;
}

std::vector<Point> OperationTerrainEditorUI::GetRegion(Point from, Point to) {
  if (from == to) return GetRegion(from);
  region = GetCopyPoint(from, to);
  if (MapUtil::Instance) {
    // The corners may come in any order, and the upper bounds are one past the last cell so that
    // the outline encloses it: columns 3 to 5 are passed as 3 and 6.
    MapUtil::Instance->DrawListLineGrid(std::min(from.x, to.x), std::max(from.x, to.x) + 1, std::min(from.y, to.y),
                                        std::max(from.y, to.y) + 1);
  }
  return region;
}

void OperationTerrainEditorUI::BrushTile(const Gesture* event) {
  if (!currentOperation) return;
  GridOperationClass& layer = *currentOperation;
  const bool freeStanding =
      currentEditorGridEnum == EditorGridEnum::装饰 || currentEditorGridEnum == EditorGridEnum::入口;
  // Walks a copy, so that a change to `region` during a brush cannot upset the loop.
  for (const Point cell : std::vector<Point>(region)) {
    const auto [x, y] = cell;
    // Decorations and entrances are placed at the pointer's world position and not at the cell, so
    // the layer's bounds do not apply to them.
    if (!freeStanding && !layer.IsInBounds(x, y)) continue;
    // Text that is not a number counts as 0. The value is used by the two layers below that paint
    // a typed number instead of a palette choice.
    const int table = Strings::Parse<int>(putIntLevel).value_or(0);
    switch (currentEditorGridEnum) {
      case EditorGridEnum::沙地:
        BrushSandTile(x, y, layer, addOrDelete ? choiceIndex : kErase);
        break;
      case EditorGridEnum::地面:
        if (!addOrDelete && CheckGrassHasObject(x, y)) {
          Tip("删除的草地上存在物体，请先删除物体");
          break;
        }
        BrushGrassTile(x, y, layer, addOrDelete ? choiceIndex : kErase);
        break;
      case EditorGridEnum::物件:
        BrushObjectTile(x, y, layer, addOrDelete ? GetCurrentBrushIndex() : kErase);
        break;
      case EditorGridEnum::遮罩:
      case EditorGridEnum::锁定:
        BrushSeaLockTile(x, y, layer, addOrDelete ? table : kErase);
        break;
      case EditorGridEnum::装饰:
        BrushDecorateSceneObject(layer, addOrDelete ? GetCurrentBrushIndex() : kErase, event);
        break;
      case EditorGridEnum::入口:
        BrushEntranceSceneObject(layer, addOrDelete ? GetCurrentBrushIndex() : kErase, event);
        break;
      case EditorGridEnum::海平面:
        break;
    }
  }
}

// Brushes

void OperationTerrainEditorUI::BrushSandTile(int x, int y, GridOperationClass& layer, int index) {
  layer.SetTileAt(x, y, index, true);
  // The record holds the tile index plus one, so tile 0 is stored as 1 and stays distinct from the
  // 0 that `EditorCells` reads as no sand.
  if (MapGridGameData* cell = Manager().mapDataDic.Find({x, y})) cell->sd = index + 1;
}

// Collects the cells covered by objects anchored near (x, y), not just the anchors. A 3 x 3 object
// at (4, 4) is found when asking about (6, 6), since its anchor lies 2 cells back. Cells may
// repeat or lie outside the map; callers merely look one up.
std::vector<Point> OperationTerrainEditorUI::OccupiedAround(int x, int y, bool skipSelf) const {
  std::vector<Point> occupied;
  const auto objects = Manager().LayerOf(EditorGridEnum::物件);
  if (!objects || !currentOperation) return occupied;
  for (int a = -kNeighbourReach; a <= kNeighbourReach; ++a) {
    for (int b = -kNeighbourReach; b <= kNeighbourReach; ++b) {
      const Point anchor{x + a, y + b};
      // Leaves out the object anchored at (x, y) itself; objects anchored elsewhere that cover
      // this cell are still reported.
      if (skipSelf && a == 0 && b == 0) continue;
      if (!currentOperation->IsInBounds(anchor.x, anchor.y) || !objects->HasTileAt(anchor.x, anchor.y)) continue;
      const int id = ObjectIdAt(anchor);
      for (const Point cell : FootprintOf(anchor, AreaOf(id))) occupied.push_back(cell);
    }
  }
  return occupied;
}

// Gives the text to show when object `id` cannot stand at `cell`, and nothing when it can. Each
// covered cell must be in bounds and outside the footprints of nearby objects.
std::optional<std::string> OperationTerrainEditorUI::WhyNotMovedTo(Point cell, int id, Point moving) const {
  const auto objects = Manager().LayerOf(EditorGridEnum::物件);
  if (!objects) return std::nullopt;
  for (const Point covered : FootprintOf(cell, AreaOf(id))) {
    if (!objects->IsInBounds(covered.x, covered.y)) return "已经出边界了";
    for (int a = -kNeighbourReach; a <= kNeighbourReach; ++a) {
      for (int b = -kNeighbourReach; b <= kNeighbourReach; ++b) {
        const Point anchor = covered - Point{a, b};
        // The object's present anchor is exempt, since a short move may overlap its own old place:
        // a 2 x 2 object going from (3, 3) to (4, 3) still covers (4, 3) and (4, 4).
        if (anchor == moving || !objects->IsInBounds(anchor.x, anchor.y) || !objects->HasTileAt(anchor.x, anchor.y))
          continue;
        if (Contains(FootprintOf(anchor, AreaOf(ObjectIdAt(anchor))), covered)) {
          return "格子已经被占用了：" + covered.ToString();
        }
      }
    }
  }
  return std::nullopt;
}

void OperationTerrainEditorUI::BrushGrassTile(int x, int y, GridOperationClass& layer, int index) {
  // Land under an object cannot be repainted, not even at its anchor. `BrushObjectTile` relies on
  // this order: it removes an object before restoring its land, and lays water before setting the
  // new object.
  if (Contains(OccupiedAround(x, y, false), {x, y})) {
    Tip("格子已经被物体占用了 不能删除：" + Point{x, y}.ToString());
    RefreshGridCount();
    return;
  }
  layer.SetTileAt(x, y, index, true);
  if (MapGridGameData* cell = Manager().mapDataDic.Find({x, y})) {
    // ld tells whether there is land and hue which tile it shows. Tile 0 and no land share hue 0,
    // so ld has to be read to tell them apart.
    cell->ld = index != kErase ? 1 : 0;
    cell->hue = index != kErase ? index : 0;
  }
  RefreshGridCount();
  // Applies the recorded rot again to the painted cell and its neighbours, skipping those with rot
  // 0 or without a tile.
  for (const Point around : Point{x, y}.Surrounded8AndSelfList()) {
    const MapGridGameData* cell = Manager().mapDataDic.Find(around);
    if (cell && cell->rot != 0 && layer.HasTileAt(around.x, around.y)) Manager().Lock(around.x, around.y, cell->rot);
  }
}

bool OperationTerrainEditorUI::CheckGrassHasObject(int x, int y) {
  // Looks for objects that reach this cell from another anchor. One anchored right here passes
  // this test and is refused by `BrushGrassTile`, which does not skip it.
  if (!Contains(OccupiedAround(x, y, true), {x, y})) return false;
  Tip("格子已经被占用了：" + Point{x, y}.ToString());
  return true;
}

// True if the cell or one of its neighbours is inside the layer and still empty. Places beyond the
// edge do not count as empty.
bool OperationTerrainEditorUI::JugeIsCanPutIn(int x, int y, const GridOperationClass& layer) const {
  for (const Point cell : Point{x, y}.Surrounded8AndSelfList()) {
    if (layer.IsInBounds(cell.x, cell.y) && !layer.HasTileAt(cell.x, cell.y)) return true;
  }
  return false;
}

void OperationTerrainEditorUI::BrushObjectTile(int x, int y, GridOperationClass& layer, int value) {
  // Closing first matters when the same click lands on another tower, because `OpenTowerPopup`
  // does nothing while a popup is up.
  if (sentryTowerEditorUICtrl) CloseTowerPopup();
  const auto land = Manager().LayerOf(EditorGridEnum::地面);
  if (value == kErase) {
    // Must be read before the tile goes, as the id comes from the tile; the footprint to restore
    // below depends on it.
    const int had = ObjectIdAt({x, y});
    layer.SetObjectTile(x, y, kErase);
    if (MapGridGameData* cell = Manager().mapDataDic.Find({x, y})) cell->id = 0;
    if (had == 0) return;
    // A tower takes its monster with it.
    if (const auto figure = allMountObjectDic.find({x, y}); figure != allMountObjectDic.end()) {
      PoolMgr_SentryTowerMountObject.RecycleOne(figure->second);
      allMountObjectDic.erase(figure);
    }
    Manager().SertryTowerDataDic.erase({x, y});
    if (!land) return;
    // Turns the whole footprint back to plain land, which undoes the water laid under an object on
    // water terrain. Cells that another object still covers are refused by `BrushGrassTile`.
    for (const Point cell : FootprintOf({x, y}, AreaOf(had))) BrushGrassTile(cell.x, cell.y, *land, kPlainLand);
    return;
  }

  int id = value;
  // Small values are positions in the layer's tile list and are translated to an object id here;
  // larger ones are taken as the id itself.
  if (value <= kLargestPalettePosition) {
    if (value < 0 || value >= std::ssize(layer.tileList)) return;
    const auto simple = std::dynamic_pointer_cast<SimpleTile>(layer.tileList[value].Shared());
    if (!simple || !simple->Template()) return;
    id = Strings::Parse<int>(Manager().GetObjectName(simple->Template()->Name())).value_or(0);
  }
  const auto row = TryGetSingleMapObjectTableData(id);
  if (!row) return;
  const Point area = AreaOf(id);
  const std::vector<Point> footprint = FootprintOf({x, y}, area);
  int laid = 0;
  for (const Point cell : footprint) {
    if (land && land->HasTileAt(cell.x, cell.y)) ++laid;
    if (!layer.IsInBounds(cell.x, cell.y)) return Tip("已经出边界了");
    if (layer.HasTileAt(cell.x, cell.y)) {
      const auto there = TryGetSingleMapObjectTableData(ObjectIdAt(cell));
      // A click on a standing sentry tower edits its monster instead of being refused as occupied.
      if (there && there->objectType == kSentryTower) return OpenTowerPopup(cell, layer.DrawnAt(cell.x, cell.y));
      return Tip("格子已经被占用了");
    }
  }
  // Every cell of the footprint needs land first: a 2 x 2 object over three land cells counts 3
  // against 4 and is refused.
  if (laid < area.x * area.y) return Tip("存在没有地块的格子 请先铺地");
  // The loop above caught tiles that stand inside the footprint; this catches objects anchored
  // outside it that reach in.
  const std::vector<Point> occupied = OccupiedAround(x, y, true);
  for (const Point cell : footprint) {
    if (Contains(occupied, cell)) return Tip("格子已经被占用了：" + cell.ToString());
  }
  if (row->specialTerrain == kWaterTerrain && land) {
    for (const Point cell : footprint) BrushGrassTile(cell.x, cell.y, *land, kWaterLand);
  }
  layer.SetObjectTile(x, y, id);
  if (MapGridGameData* cell = Manager().mapDataDic.Find({x, y})) cell->id = id;
}

// The sentry tower's monster

void OperationTerrainEditorUI::OpenTowerPopup(Point cell, Handle<Node> tower) {
  if (sentryTowerEditorUICtrl) return;
  sentryTowerEditorUICtrl = PoolMgr_SentryTowerEditorUICtrl().Get();
  sentryTowerEditorUICtrl->Event_OnChangeButtonClick.Add(this,
                                                         &OperationTerrainEditorUI::Event_OnChangeButtonClickHandler);
  sentryTowerEditorUICtrl->Event_OnCloseButtonClick.Add(this,
                                                        &OperationTerrainEditorUI::Event_OnCloseButtonClickHandler);
  const SentryTowerClassData* record = Manager().SertryTowerDataDic.Find(cell);
  // Has to come before `Init`, which is given the handle by move and leaves `tower` unfit for use.
  if (tower) PlaceAbove(*tower);
  sentryTowerEditorUICtrl->Init(cell, std::move(tower), record ? record->monsterId : 0);
}

void OperationTerrainEditorUI::PlaceAbove(Node& tower) {
  Node& popup = sentryTowerEditorUICtrl->GetNode();
  // The parent comes first because the position and scale that follow are relative to it. The
  // popup must already be held in `sentryTowerEditorUICtrl`.
  popup.SetParentInPlace(&tower);
  popup.SetLocalPosition(kPopupPlace);
  popup.SetLocalScale(kPopupScale);
}

void OperationTerrainEditorUI::CloseTowerPopup() {
  if (!sentryTowerEditorUICtrl) return;
  // The handlers come off before the popup returns to the pool; otherwise its next use would add
  // them again and one click would be handled twice.
  sentryTowerEditorUICtrl->Event_OnChangeButtonClick.RemoveAll(this);
  sentryTowerEditorUICtrl->Event_OnCloseButtonClick.RemoveAll(this);
  PoolMgr_SentryTowerEditorUICtrl().RecycleOne(sentryTowerEditorUICtrl);
  sentryTowerEditorUICtrl = {};
}

void OperationTerrainEditorUI::Event_OnChangeButtonClickHandler(int monsterId, Handle<Node> tower, Point cell) {
  SetSentryTowerMonster(monsterId, std::move(tower), cell);
  CloseTowerPopup();
}

void OperationTerrainEditorUI::Event_OnCloseButtonClickHandler(Handle<SentryTowerEditorUICtrl>) { CloseTowerPopup(); }

// A figure already shown is changed in place, or recycled when the id is 0. Without one, a nonzero
// id takes a figure from the pool, provided the tower's node is given.
void OperationTerrainEditorUI::SetSentryTowerMonster(int monsterId, Handle<Node> tower, Point cell) {
  if (const auto figure = allMountObjectDic.find(cell); figure != allMountObjectDic.end() && figure->second) {
    if (monsterId != 0) {
      figure->second->RefreshSkeleton(monsterId);
    } else {
      PoolMgr_SentryTowerMountObject.RecycleOne(figure->second);
      allMountObjectDic.erase(figure);
    }
  } else if (monsterId != 0 && tower) {
    const Loan<SentryTowerMountObject> shown = PoolMgr_SentryTowerMountObject.Get();
    const Handle<MapObject> object = tower->GetComponent<MapObject>();
    // The figure stands at the object's `topTransform` if it has one, and otherwise at the tower's
    // own origin.
    shown->GetNode().SetParent(object && object->topTransform ? object->topTransform : tower);
    shown->GetNode().SetLocalPosition(Vec3(0));
    shown->RefreshSkeleton(monsterId);
    allMountObjectDic.insert_or_assign(cell, shown);
  }
  // Written in every case, so choosing no monster leaves a record with id 0; the record itself is
  // dropped when `BrushObjectTile` erases the tower.
  SentryTowerClassData& record = Manager().SertryTowerDataDic[cell];
  record.x = cell.x;
  record.y = cell.y;
  record.monsterId = monsterId;
}

// Clears what is shown for the towers, the popup and the figures. The records in
// `SertryTowerDataDic` stay.
void OperationTerrainEditorUI::ForgetTowers() {
  CloseTowerPopup();
  for (auto& [cell, figure] : allMountObjectDic) {
    if (figure) PoolMgr_SentryTowerMountObject.RecycleOne(figure);
  }
  allMountObjectDic.clear();
}

// Free-standing objects

void OperationTerrainEditorUI::BrushDecorateSceneObject(GridOperationClass& layer, int value, const Gesture* event) {
  auto& placed = Manager().decorateList;
  if (value == kErase) return EraseSelected(placed, event);
  if (value < 0 || value >= std::ssize(layer.predefList) || !layer.tileMap) return;
  const Vec3 world = PointerWorld();
  // The pointer is in world space but objects are placed relative to the tile map, so a moved or
  // scaled map still gets them under the pointer.
  const Vec3 local = layer.tileMap->GetNode().ToLocal(Vec3(world.x, world.y, 0));
  const Handle<Node> copy = Manager().PlaceDecoration(value, Vec3(local.x, local.y, 0),
                                                      decorateDropDown->SelectedText(), decorateIndexDropDown->Value());
  Keep(placed, copy);
}

void OperationTerrainEditorUI::BrushEntranceSceneObject(GridOperationClass& layer, int value, const Gesture* event) {
  auto& placed = Manager().entranceList;
  if (value == kErase) return EraseSelected(placed, event);
  if (value < 0 || value >= std::ssize(layer.tileList) || !layer.tileMap) return;
  // Entrances are chosen from the tile list, unlike decorations, and the tile's template is what
  // gets placed; a tile without one is ignored.
  const auto simple = std::dynamic_pointer_cast<SimpleTile>(layer.tileList[value].Shared());
  if (!simple || !simple->Template()) return;
  const Vec3 world = PointerWorld();
  const Vec3 local = layer.tileMap->GetNode().ToLocal(Vec3(world.x, world.y, 0));
  const Handle<Node> copy = Manager().PlaceEntrance(*simple->Template(), Vec3(local.x, local.y, 0));
  Keep(placed, copy);
}
