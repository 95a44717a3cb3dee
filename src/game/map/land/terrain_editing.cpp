/*
 * Runs an editing session on the land: it stops what would change the map, records painted cells,
 * and on leaving either queues their rows for the local database or paints the old land back. The
 * session state is kept in two lists, one of edited cells and one of objects held still.
 * ExitTerrainEditor uses both before StopEditTerrain clears the edits.
 */
#include "game/map/land/terrain_editing.h"

#include "engine/scene/layers.h"
#include "framework/com_util/layers.h"
#include "game/app/game_mgr.h"
#include "game/creatures/fly_objects.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/store/map_stores.h"
#include "game/map/tiles/tile_assets.h"
#include "game/map/tiles/tile_scene_object_renderer.h"
#include "game/map/view/map_object.h"
#include "game/weather/weather_model.h"

namespace MapMgr {
namespace {

/// The edited cells, each with the land that it had before its first edit.
OrderedMap<Point, LandType> oldEditDic;
/// The objects whose timers are stopped.
MapObjectList heldStill;

void Paint(Point point, LandType type) {
  LandTile().SetTileAt(point, Tiles::Load(type == LandType::Grass ? GrassTileName() : WaterTileName()));
}

void SetEditing(bool editing) {
  // Runs on starting as well as on stopping, so a session never begins with the edits of an
  // earlier one.
  oldEditDic.clear();
  GestureMgr::SetIgnoreLayer(Layers::Mask({editing ? ComUtil::L_MAP_OBJECT : ComUtil::L_MAP_LAND}));
  GameMgr::editorTerrain = editing;
}

void HoldStill(MapObject& object) {
  MapObjectGameData& data = *object.Data();
  if (data.CanSurvical()) {
    data.StopSurvivalTimer();
    object.CloseSurvivalProgressBar();
  }
  if (data.CanDerivative()) {
    data.StopDerivativeTimer();
    object.CloseDerivativeProgressBar();
  }
  // For producing objects only the bar is closed; no timer is stopped here.
  if (data.CanProduce()) object.CloseProduceBar();
}

void Resume(MapObject& object) {
  MapObjectGameData& data = *object.Data();
  if (data.CanSurvical()) {
    data.RecoverSurvivalTimer();
    object.UnfreezeSurvival();
  }
  if (data.CanDerivative()) {
    data.RecoverDerivativeTimer();
    object.UnfreezeDerivative();
  }
  if (data.CanProduce()) object.UnfreezeProduce();
}

void SaveEditToSql() {
  for (const Point point : oldEditDic.Keys()) {
    const Ref<MapGrid> cell = GetMapGrid(point);
    const bool isAnchor = cell->entity && cell->data->entity->dataUseState == MapObjectDataUseStateEnum::Using;
    UpdateLocalGridMapDBValue(isAnchor, point.x, point.y, cell);
  }
}

void RevertEdit() {
  for (const auto& [point, type] : oldEditDic) Paint(point, type);
}

}  // namespace

void ReadyEditTerrain() { SetEditing(true); }

void EnterTerrainEdit() {
  WeatherModel::StartChangeWeather(WeatherEnum::SunnyDay);
  baseCampDBCanTiming = false;
  heldStill = ObjectsOf(GroundEntityMapObjectDict());
  // Objects that are not purified drop out here, so that neither HoldStill nor Resume touches
  // their timers.
  std::erase_if(heldStill, [](const Loan<MapObject>& object) { return !object->IsPurified(); });
  for (const Loan<MapObject>& object : heldStill) HoldStill(*object);
  HideAllFlyObject();
}

void ChangeLandTileState(Point point, LandType type) {
  Paint(point, type);
  // The old land is not looked up but taken as the opposite of the new, so `type` must differ from
  // what the cell shows. Painting grass over water records Water, which RevertEdit paints back.
  oldEditDic.Add(point, type == LandType::Grass ? LandType::Water : LandType::Grass);
}

void ExitTerrainEditor(bool saveData) {
  baseCampDBCanTiming = true;
  // The list is emptied before the first object resumes, and objects that have gone since the
  // editor was entered are passed over.
  for (const Loan<MapObject>& object : std::exchange(heldStill, {})) {
    if (object) Resume(*object);
  }
  ShowAllFlyObject();
  if (saveData)
    SaveEditToSql();
  else
    RevertEdit();
  // Must come after saving or reverting, since it empties the list of edits that both of them walk
  // through.
  StopEditTerrain();
  WeatherModel::StartChangeWeather(WeatherModel::Weather());
}

void StopEditTerrain() { SetEditing(false); }

void UpdateLocalGridMapDBValue(bool isAnchor, int x, int y, const Ref<MapGrid>& grid) {
  // Without stores to save to, nothing is queued.
  if (MapStores* stores = SavingStores())
    stores->map.UpdateGridMapBatchDict(stores->map.WriteDBData(isAnchor, x, y, *grid));
}

Handle<Node> GetLandTilePredef(Point point) { return LandRender().GetTileSceneObject(point); }

}  // namespace MapMgr
