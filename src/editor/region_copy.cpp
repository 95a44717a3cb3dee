// Region copy and cut: a selected rectangle written, layer by chosen layer, through the brushes onto another place.
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"

namespace {

TerrainEditorMgr& Manager() { return *TerrainEditorMgr::Instance; }

/// The value that writes a source cell's layer again, -1 where it holds nothing.
int ValueOf(const MapGridGameData& cell, EditorGridEnum layer) {
  // Each layer has its own test for being present, and an empty one gives kErase, so pasting it
  // wipes what the destination held there. A cell with ld 1, hue 3, sd 1 and lk 0 yields 3 for 地面,
  // 0 for 沙地 and kErase for 锁定.
  switch (layer) {
    case EditorGridEnum::地面:
      return cell.ld == 1 ? cell.hue : kErase;
    case EditorGridEnum::沙地:
      return cell.sd == 1 ? 0 : kErase;
    case EditorGridEnum::遮罩:
      return cell.rot != 0 ? cell.rot : kErase;
    case EditorGridEnum::锁定:
      return cell.lk != 0 ? cell.lk : kErase;
    case EditorGridEnum::物件:
      return cell.id > 0 ? cell.id : kErase;
    default:
      return kErase;
  }
}

// 地面 comes first because BrushSeaLockTile refuses a 遮罩 or 锁定 value on a cell without a ground
// tile. 物件 is left out, as PasteValues brushes it in a pass of its own.
constexpr EditorGridEnum kGroundLayers[] = {EditorGridEnum::地面, EditorGridEnum::沙地, EditorGridEnum::遮罩,
                                            EditorGridEnum::锁定};
// 物件 goes first: erasing an object repaints its footprint, so the cell's other layers are erased
// after that repaint rather than before it.
constexpr EditorGridEnum kClearingOrder[] = {EditorGridEnum::物件, EditorGridEnum::地面, EditorGridEnum::沙地,
                                             EditorGridEnum::遮罩, EditorGridEnum::锁定};

bool Chosen(const std::vector<EditorGridEnum>& layers, EditorGridEnum layer) {
  return std::ranges::count(layers, layer) > 0;
}

/// Each source cell of the map with the destination that it lands on: entry k of one rectangle pairs with entry k of
/// the other.
std::vector<std::pair<Point, Point>> Pairs(Point startP, Point endP, Point startS, Point endS) {
  // Both lists run from the lowest corner, so the direction in which a rectangle was dragged does
  // not mirror the copy. Pairing goes by index, not by offset: from a source 2 wide and 3 high to
  // a destination 3 wide and 2 high, the third cell, at offset (0, 2), lands on offset (1, 0).
  // Entries beyond the shorter list are dropped.
  const std::vector<Point> sources = OperationTerrainEditorUI::GetCopyPoint(startP, endP);
  const std::vector<Point> destinations = OperationTerrainEditorUI::GetCopyPoint(startS, endS);
  std::vector<std::pair<Point, Point>> pairs;
  for (size_t k = 0; k < sources.size() && k < destinations.size(); ++k) {
    // The source is checked here, which lets both callers use at() on it. A destination off the
    // map stays in the pair and is skipped by PasteValues.
    if (Manager().mapDataDic.contains(sources[k])) pairs.emplace_back(sources[k], destinations[k]);
  }
  return pairs;
}

}  // namespace

std::vector<EditorGridEnum> OperationTerrainEditorUI::EnsureCopyTile() const {
  std::vector<EditorGridEnum> layers;
  const std::pair<Handle<Toggle>, EditorGridEnum> toggles[] = {{showGrassToggle, EditorGridEnum::沙地},
                                                               {showTerrainToggle, EditorGridEnum::地面},
                                                               {showOjectToggle, EditorGridEnum::物件},
                                                               {showPurficationToggle, EditorGridEnum::遮罩},
                                                               {showSealLockToggle, EditorGridEnum::锁定}};
  // The order of the result carries no meaning for copy and cut: they loop over their own constant
  // orders and just ask whether a layer is in it.
  for (const auto& [toggle, layer] : toggles) {
    if (toggle->IsOn()) layers.push_back(layer);
  }
  return layers;
}

// Corners may come in either order and both are included, so the result has at least one cell. (3,
// 1) and (1, 2) give (1, 1), (1, 2), (2, 1), (2, 2), (3, 1), (3, 2); Pairs relies on this order.
std::vector<Point> OperationTerrainEditorUI::GetCopyPoint(Point a, Point b) {
  std::vector<Point> cells;
  for (int i = std::min(a.x, b.x); i <= std::max(a.x, b.x); ++i) {
    for (int j = std::min(a.y, b.y); j <= std::max(a.y, b.y); ++j) cells.push_back({i, j});
  }
  return cells;
}

void OperationTerrainEditorUI::GetCopyData(Point start, Point end) {
  startCopyPoint = start;
  endCopyPoint = end;
}

// Routes one value, or kErase, to the brush of its layer. A cell out of bounds or a layer without
// a record is passed over silently.
void OperationTerrainEditorUI::BrushCopyTile(Point cell, EditorGridEnum layer, int value) {
  if (!currentOperation || !currentOperation->IsInBounds(cell.x, cell.y)) return;
  const auto record = Manager().LayerOf(layer);
  if (!record) return;
  switch (layer) {
    case EditorGridEnum::沙地:
      return BrushSandTile(cell.x, cell.y, *record, value);
    case EditorGridEnum::地面:
      return BrushGrassTile(cell.x, cell.y, *record, value);
    case EditorGridEnum::物件:
      return BrushObjectTile(cell.x, cell.y, *record, value);
    case EditorGridEnum::遮罩:
    case EditorGridEnum::锁定:
      return BrushSeaLockTile(cell.x, cell.y, *record, value);
    default:
      return;
  }
}

// Writes sourceOf(k) onto destinations[k] in two passes: the ground layers of the whole area
// first, then the objects, so that an object is brushed when the cells around it already have
// their ground.
void OperationTerrainEditorUI::PasteValues(const std::vector<Point>& destinations,
                                           const std::function<const MapGridGameData&(size_t)>& sourceOf,
                                           const std::vector<EditorGridEnum>& layers) {
  for (size_t k = 0; k < destinations.size(); ++k) {
    if (!Manager().mapDataDic.contains(destinations[k])) continue;
    for (const EditorGridEnum layer : kGroundLayers) {
      if (Chosen(layers, layer)) BrushCopyTile(destinations[k], layer, ValueOf(sourceOf(k), layer));
    }
  }
  if (!Chosen(layers, EditorGridEnum::物件)) return;
  for (size_t k = 0; k < destinations.size(); ++k) {
    if (Manager().mapDataDic.contains(destinations[k])) {
      BrushCopyTile(destinations[k], EditorGridEnum::物件, ValueOf(sourceOf(k), EditorGridEnum::物件));
    }
  }
}

void OperationTerrainEditorUI::BrushCopyData(Point startP, Point endP, Point startS, Point endS) {
  // The whole destination is checked before the first write, so a refusal leaves the map
  // untouched. An object blocks the copy even when 物件 is not among the chosen layers.
  for (const Point cell : GetCopyPoint(startS, endS)) {
    const MapGridGameData* destination = Manager().mapDataDic.Find(cell);
    if (destination && destination->id > 0) return TerrainEditor::Instance->SetTipText("无法进行复制操作(存在物体)");
  }
  const std::vector<std::pair<Point, Point>> pairs = Pairs(startP, endP, startS, endS);
  std::vector<Point> destinations;
  for (const auto& [source, destination] : pairs) destinations.push_back(destination);
  // Each source is read as it is written: where the rectangles overlap, it may hold what an earlier pair pasted on it.
  PasteValues(
      destinations, [&](size_t k) -> const MapGridGameData& { return Manager().mapDataDic.at(pairs[k].first); },
      EnsureCopyTile());
}

void OperationTerrainEditorUI::BrushCutData(Point startP, Point endP, Point startS, Point endS) {
  // With the limit on, the destination must hold neither object nor ground. The check runs before
  // the source is cleared, so a destination that overlaps ground of the source is refused too;
  // with the limit off, the cut pastes over whatever is there.
  if (limitToggle->IsOn()) {
    for (const Point cell : GetCopyPoint(startS, endS)) {
      const MapGridGameData* destination = Manager().mapDataDic.Find(cell);
      if (!destination) continue;
      if (destination->id > 0) return TerrainEditor::Instance->SetTipText("无法进行剪贴操作(存在物体)");
      if (destination->ld == 1) return TerrainEditor::Instance->SetTipText("无法进行剪贴操作(剪贴的地方不为空)");
    }
  }
  const std::vector<EditorGridEnum> layers = EnsureCopyTile();
  std::vector<Point> destinations;
  std::vector<MapGridGameData> snapshots;
  // Each cell is kept just before it is cleared, so what the clearing of an earlier one changed (an erased object
  // repaints its footprint) is carried too.
  for (const auto& [source, destination] : Pairs(startP, endP, startS, endS)) {
    destinations.push_back(destination);
    snapshots.push_back(Manager().mapDataDic.at(source));
    for (const EditorGridEnum layer : kClearingOrder) {
      if (Chosen(layers, layer)) BrushCopyTile(source, layer, kErase);
    }
  }
  // All sources are lifted before anything is pasted, so moving x 0..1 onto 1..2 still carries
  // what cell 1 held.
  PasteValues(destinations, [&](size_t k) -> const MapGridGameData& { return snapshots[k]; }, layers);
}
