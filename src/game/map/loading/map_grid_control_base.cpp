/*
 * Keeps one array of live cells for the whole program and gives access to it by point. A loader's
 * array can be put in with SetGridObjes, or an empty one of a given size made and then filled
 * through CreateMapGrid. The other functions go through GetGrid and expect a cell at the point.
 */
#include "game/map/loading/map_grid_control_base.h"

#include "base/debug.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapGridControlBase {
namespace {

// Starts as an empty array and not as null, so GridObjects can be called before a map is
// connected.
Ref<MapGrids> gridObjects = MakeRef<MapGrids>();

// Puts the object on the cell's layer and binds it to the given record. The object must not be
// null.
void Show(Point point, MapObjectTypeEnum layer, Ref<MapObjectGameData> data, const Loan<MapObject>& object) {
  GetGrid(point)->ObjectOn(layer) = object;
  object->AssignmentData(std::move(data));
}

}  // namespace

const MapGrids& GridObjects() { return *gridObjects; }

void SetGridObjes(Ref<MapGrids> grids) { gridObjects = std::move(grids); }

void ContainerInit(int width, int height) {
  Debug::LogI(Format("容器初始化 地图的宽高为 x: {0}, y: {1}", width, height), "MapGridControlBase");
  gridObjects = MakeRef<MapGrids>(width, height);
}

// Swaps in a new array instead of emptying the old one, which a loader may still hold.
void ClearMap() { gridObjects = MakeRef<MapGrids>(); }

Ref<MapGrid> CreateMapGrid(Point point, Ref<MapGridData> data) {
  return (*gridObjects)[point] = MakeRef<MapGrid>(std::move(data));
}

Ref<MapGrid> GetGrid(Point point) { return GridObjects()[point]; }
Loan<MapObject> GetEntity(Point point) { return GetGrid(point)->entity; }
Ref<MapObjectGameData> GetEntityData(Point point) { return GetGrid(point)->data->entity; }
Ref<MapObjectGameData> GetLandData(Point point) { return GetGrid(point)->data->land; }

void SetMapObjectAndData(Point point, MapObjectTypeEnum layer, Loan<MapObject> object) {
  Show(point, layer, GetGrid(point)->RecordOn(layer), object);
}

void AddLandAndData(Point point, Ref<MapObjectGameData> data, Loan<MapObject> object) {
  Show(point, MapObjectTypeEnum::Land, std::move(data), object);
}

void AddEntityAndData(Point point, Ref<MapObjectGameData> data, Loan<MapObject> object) {
  Show(point, MapObjectTypeEnum::Entity, std::move(data), object);
}

void SetEntityData(Point point, Ref<MapObjectGameData> data) { GetGrid(point)->data->entity = std::move(data); }

// Needs an entity at the point. The cell lets go of it first, so nothing that runs during the
// clearing finds it there.
void RemoveEntityObjectAndData(Point point) {
  const Loan<MapObject> object = std::exchange(GetGrid(point)->entity, nullptr);
  object->Data()->ClearGameData();
  object->ClearMapObject();
}

void ChangeTheObjectsByEntity(Point source, Point target) {
  // Only logged: the swap that follows then changes nothing.
  if (source == target) Debug::LogError("致命错误 ---->>>> 需要交换的位置相同，不需要交换");
  std::swap(GetGrid(source)->entity, GetGrid(target)->entity);
}

// With 3 sources and 2 targets the mismatch is logged and the first 2 pairs are still exchanged.
// The pairs run in order, so a point that occurs twice sees the result of the earlier swap.
void ChangeTheDatasAndObjectByEntity(std::span<const Point> sources, std::span<const Point> targets) {
  if (sources.size() != targets.size()) Debug::LogError("致命错误 ---->>>> 要修改的坐标位置和传进来的 data 数量不匹配");
  for (std::size_t i = 0; i < std::min(sources.size(), targets.size()); ++i) {
    ChangeTheObjectsByEntity(sources[i], targets[i]);
  }
}

void RefreshEntityMapGrid(Point point) {
  const Loan<MapObject> object = GetEntity(point);
  if (!object || GetEntityData(point)->dataUseState != MapObjectDataUseStateEnum::Using) return;
  // The data is enabled only for a purified entity, whereas the object itself is enabled either
  // way.
  if (object->IsPurified()) object->Data()->EnableGameData();
  if (object) object->EnableMapObject();
}

void RefreshLandMapGrid(Point point) {
  const Ref<MapGrid> grid = GetGrid(point);
  // Land is looked at first: without a shown object the record's state does not matter.
  const bool inUse = grid->land && grid->data->land->dataUseState == MapObjectDataUseStateEnum::Using;
  if (inUse && grid->State() != MapGridState::Locked) grid->land->SetActive(true);
}

}  // namespace MapGridControlBase
