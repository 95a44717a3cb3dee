// Region copy and cut: a selected rectangle written, layer by chosen layer, through the brushes onto another place.
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"

namespace {

TerrainEditorMgr& Manager() { return *TerrainEditorMgr::Instance; }

/// The value that writes a source cell's layer again, -1 where it holds nothing.
int ValueOf(const MapGridGameData& cell, EditorGridEnum layer) {
  switch (layer) {
    case EditorGridEnum::地面:
      return cell.ld == 1 ? cell.hue : kErase;
    case EditorGridEnum::沙地:
      return cell.sd >= 1 ? cell.sd - 1 : kErase;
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

constexpr EditorGridEnum kGroundLayers[] = {EditorGridEnum::地面, EditorGridEnum::沙地, EditorGridEnum::遮罩,
                                            EditorGridEnum::锁定};
constexpr EditorGridEnum kClearingOrder[] = {EditorGridEnum::物件, EditorGridEnum::地面, EditorGridEnum::沙地,
                                             EditorGridEnum::遮罩, EditorGridEnum::锁定};

bool Chosen(const std::vector<EditorGridEnum>& layers, EditorGridEnum layer) {
  return std::ranges::count(layers, layer) > 0;
}

/// Each destination with what its source held before anything changed, so that an overlap of the two rectangles or
/// an erased footprint cannot reach the paste.
std::vector<std::pair<Point, MapGridGameData>> Snapshot(Point startP, Point endP, Point startS, Point endS) {
  const std::vector<Point> sources = OperationTerrainEditorUI::GetCopyPoint(startP, endP);
  const std::vector<Point> destinations = OperationTerrainEditorUI::GetCopyPoint(startS, endS);
  std::vector<std::pair<Point, MapGridGameData>> pairs;
  for (size_t k = 0; k < sources.size() && k < destinations.size(); ++k) {
    if (const MapGridGameData* source = Manager().mapDataDic.Find(sources[k]))
      pairs.emplace_back(destinations[k], *source);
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
  for (const auto& [toggle, layer] : toggles) {
    if (toggle->IsOn()) layers.push_back(layer);
  }
  return layers;
}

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

void OperationTerrainEditorUI::PasteValues(const std::vector<std::pair<Point, MapGridGameData>>& pairs,
                                           const std::vector<EditorGridEnum>& layers) {
  for (const auto& [destination, source] : pairs) {
    if (!Manager().mapDataDic.contains(destination)) continue;
    for (const EditorGridEnum layer : kGroundLayers) {
      if (Chosen(layers, layer)) BrushCopyTile(destination, layer, ValueOf(source, layer));
    }
  }
  if (!Chosen(layers, EditorGridEnum::物件)) return;
  for (const auto& [destination, source] : pairs) {
    if (Manager().mapDataDic.contains(destination)) {
      BrushCopyTile(destination, EditorGridEnum::物件, ValueOf(source, EditorGridEnum::物件));
    }
  }
}

void OperationTerrainEditorUI::BrushCopyData(Point startP, Point endP, Point startS, Point endS) {
  for (const Point cell : GetCopyPoint(startS, endS)) {
    const MapGridGameData* destination = Manager().mapDataDic.Find(cell);
    if (destination && destination->id > 0) return TerrainEditor::Instance->SetTipText("无法进行复制操作(存在物体)");
  }
  PasteValues(Snapshot(startP, endP, startS, endS), EnsureCopyTile());
}

void OperationTerrainEditorUI::BrushCutData(Point startP, Point endP, Point startS, Point endS) {
  if (limitToggle->IsOn()) {
    for (const Point cell : GetCopyPoint(startS, endS)) {
      const MapGridGameData* destination = Manager().mapDataDic.Find(cell);
      if (!destination) continue;
      if (destination->id > 0) return TerrainEditor::Instance->SetTipText("无法进行剪贴操作(存在物体)");
      if (destination->ld == 1) return TerrainEditor::Instance->SetTipText("无法进行剪贴操作(剪贴的地方不为空)");
    }
  }
  const std::vector<std::pair<Point, MapGridGameData>> pairs = Snapshot(startP, endP, startS, endS);
  const std::vector<EditorGridEnum> layers = EnsureCopyTile();
  for (const Point source : GetCopyPoint(startP, endP)) {
    if (!Manager().mapDataDic.contains(source)) continue;
    for (const EditorGridEnum layer : kClearingOrder) {
      if (Chosen(layers, layer)) BrushCopyTile(source, layer, kErase);
    }
  }
  PasteValues(pairs, layers);
}
