// How a built map becomes the map manager's and is shown, and how it is left again.
#include "base/debug.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/companion/vuzi_entity.h"
#include "game/map/land/land_state.h"
#include "game/map/land/purification.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/loading/map_tile_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/load_hooks.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"

namespace {

/// Whether the cell is the first that its entity covers.
bool Anchors(const MapGrid& grid) { return grid.entity && grid.entity->StaticPos() == grid.GetPoint(); }

/// The connected map's creatures, trophy balls and stored floating objects.
std::vector<Loan<MapObject>> BoundFloatingObjects() {
  // A list of its own, so that objects may leave the dictionaries while a caller is still looping
  // over them.
  std::vector<Loan<MapObject>> objects;
  for (const MapObjectDict* dict : {&MapMgr::MonsterEntityMapObjectDict(), &MapMgr::TrophyBallEntityMapObjectDict(),
                                    &MapMgr::StoredFloatingEntityMapObjectDict()}) {
    std::ranges::copy(ObjectsOf(*dict), std::back_inserter(objects));
  }
  return objects;
}

void Register(const Loan<MapObject>& object) {
  // The id comes first, so that the object already carries it when it enters the manager's
  // reference lists.
  MapMgr::SetMapObjectOnlyId(*object->Data());
  MapMgr::AddMapObjectReference_LoadMap(object);
}

// Takes the object out of the manager's lists and switches it off, but does not return it to a
// pool, so a map that is only disconnected keeps its objects.
void Suspend(const Loan<MapObject>& object) {
  if (!object || !object->Data()) return;
  MapMgr::RemoveMapObjectReference_ClearMap(object);
  object->Data()->DisableGameData();
  object->DisableMapObject();
}

// Objects that are not saved go back to their pools even when the map is merely disconnected,
// unlike the ones that Suspend handles.
void RecycleUnsavedObjects() {
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::DoNotSaveEntityMapObjectDict())) {
    if (!object) continue;
    MapMgr::ClearNonGroundObjects_ClearGameData(object);
    MapMgr::RecycleDoNotSaveEntity(object, true);
  }
}

void RecycleAll(const MapObjectDict& dict, void (*recycle)(Loan<MapObject>, bool)) {
  for (const Loan<MapObject>& object : ObjectsOf(dict)) {
    MapMgr::ClearNonGroundObject_FreezeGameData(object);
    recycle(object, true);
  }
}

void OpenClouds() {
  const Handle<SkeletonGraphic> cloud = MapLoadBase::LoadAnimation();
  // Without a cloud on the screen there is nothing to open, and no timer is started.
  if (!cloud->ActiveSelf()) return;
  cloud->Play("stop");
  const auto hide = [cloud] {
    if (cloud->Current() != "enter") cloud->SetActive(false);  // unless the next change of map has begun
  };
  TimerMgr::StartOneTimerWithSecond(cloud->Length("stop"), Guarded(cloud, hide), true);
}

}  // namespace

void MapLoadBase::MapGridConnected() {
  CacheMapGridsConnection_Initialization();
  CacheMapGridsConnection_Connection();
  CacheMapGridsConnection_Finish();
}

// Needs MapGridConnected first, as it reads the dictionaries that were bound there.
void MapLoadBase::MapGridRefresh() {
  CacheMapGridsEnable_RefreshMap();
  CacheMapGridsEnable_Finish();
}

// The lists and the creatures' power are added up anew by each connection. Without this reset,
// connecting the same map twice would count everything double.
void MapLoadBase::ClearCellLists() {
  for (auto* list : {&DeathGridList, &PurificationGridList, &WaterGridList, &LockGridList, &GroundEmptyList}) {
    list->clear();
  }
  waterPointDict_.clear();
  monsterPower_ = 0;
}

void MapLoadBase::CacheMapGridsConnection_Initialization() {
  connected_ = MapMgr::loadingMap = true;
  MapMgr::MapLoad_ConnectionMapMgrInitialization();
  ClearCellLists();
  GetNode().SetPosition(Vec3(0));
  MapGridControlBase::SetGridObjes(cacheMapGrids);
}

void MapLoadBase::CacheMapGridsConnection_Connection() {
  for (const Ref<MapGrid>& grid : *cacheMapGrids) ConnectCell(grid);

  using Type = MapObjectPoolDictType;
  // Each dictionary is handed to the manager before its objects are registered one by one.
  MapMgr::SetMonster_StoredFloating_TrophyBallDict(Type::MonsterEntity, monsterDict);
  for (const Loan<MapObject>& monster : ObjectsOf(*monsterDict)) {
    Register(monster);
    // Adds to the sum that ClearCellLists has set to 0. A creature without a row of its own adds
    // nothing.
    if (const auto& row = monster->Data()->monsterTableData) SetMonsterPowerValue(true, row->monsterPower);
  }
  MapMgr::SetMonster_StoredFloating_TrophyBallDict(Type::TrophyBall, trophyBallDict);
  std::ranges::for_each(ObjectsOf(*trophyBallDict), Register);
  MapMgr::SetMonster_StoredFloating_TrophyBallDict(Type::StroedFloating, storedFloatingDict);
  std::ranges::for_each(ObjectsOf(*storedFloatingDict), Register);
  MapMgr::SetTerrainDictByMapLoad(terrainDict);
  MapMgr::SetDesDictByMapLoad(decDict);

  Debug::LogFormat("当前锁定数目为：{0} , 当前死地数量{1}， 当前净化块数量{2}, 可用空格数量为{3}", LockGridList.size(),
                   DeathGridList.size(), PurificationGridList.size(), GroundEmptyList.size());
}

void MapLoadBase::ConnectCell(const Ref<MapGrid>& grid) {
  grid->data->Event_GameRuningMapGridStatusChanged = MapMgr::EventGameRuningMapGridStatusChangeHandler;
  const Loan<MapObject> entity = grid->entity;
  // A cell with land is listed if it is empty or the anchor of its entity, so an object on four
  // cells contributes one cell and not four.
  if (grid->land && (!entity || Anchors(*grid))) MapMgr::SetVuziCanMoveList(true, grid);
  if (grid->land || grid->sealLock) SetGridComputingCount(grid->State(), true, grid->GetPoint());

  // Each cell that an entity covers refers to it. For one that covers 2 by 2 cells from (3, 5),
  // this holds at (3, 5) alone, so the entity is registered once.
  if (Anchors(*grid)) {
    // Must precede the next line, which uses the id given here as its inner key.
    MapMgr::SetMapObjectOnlyId(*entity->Data());
    MapMgr::GroundEntityMapObjectDict()[entity->Data()->Id()][entity->Data()->onlyID] = entity;
    MapMgr::AddMapObjectReference_LoadMap(entity);
  }
  // A covered cell is reported as not empty in any state. A free cell is reported as empty only
  // when it is cured, so sealed, dead and other cells without an entity are not reported at all.
  if (entity || grid->State() == MapGridState::UnlockAndCured) MapMgr::SetEmptyGridList(!entity, grid);
}

void MapLoadBase::CacheMapGridsConnection_Finish() {
  MapMgr::OnMapLoadFinish.Raise();
  Debug::Contain([this] { DoCacheMapGridConnection_ConnectionFinish(); });
  // Lowered last, so the listeners and the hook of this kind of map still run with `loadingMap`
  // set.
  building_ = MapMgr::loadingMap = MapMgr::firstLoadMap = false;
}

void MapLoadBase::CacheMapGridsEnable_RefreshMap() {
  for (const Ref<MapGrid>& grid : *cacheMapGrids) {
    Debug::Contain([&] { MapMgr::RefreshMapGrid(grid->GetPoint().x, grid->GetPoint().y); });
  }
  const GameState state = GameMgr::GetGameState();
  // In fights and on visits to a base camp the floating objects are shown, but their data is not
  // enabled, so their timers are not started from here.
  const bool timersRun = state != GameState::FightingScene && state != GameState::VisitOthersBaseCamp;
  for (const Loan<MapObject>& object : BoundFloatingObjects()) {
    // A timer that has run out meanwhile can take its object away.
    if (object && timersRun) object->Data()->EnableGameData();
    if (object) object->EnableMapObject();
  }
}

void MapLoadBase::CacheMapGridsEnable_Finish() {
  OpenClouds();
  MapMgr::MapLoad_MapEnable_Finish();
  DoCacheMapGridEnable_Finish();
  MapMgr::Event_OnMapLoadingProcessFinished.Raise();
}

void MapLoadBase::Disconnected() {
  MapGridDisconnect_Initialization();
  // The exchange makes the disconnection happen once. A second call, or one for a map that was
  // never connected, runs just the first and last steps.
  if (std::exchange(connected_, false)) MapGridDisconnect_Disconnect();
  MapGridDisconnect_Finish();
}

void MapLoadBase::MapGridDisconnect_Initialization() {
  MapMgr::clearingMap = true;
  // Particles in flight are stopped while the cells and their objects are still in place.
  MapMgr::ClearPurificationEffect();
}

void MapLoadBase::MapGridDisconnect_Disconnect() {
  for (const Ref<MapGrid>& grid : *cacheMapGrids) {
    // Going by anchors suspends an entity once, however many cells it covers.
    if (!Anchors(*grid)) continue;
    grid->data->Event_GameRuningMapGridStatusChanged = nullptr;
    Suspend(grid->entity);
  }
  std::ranges::for_each(BoundFloatingObjects(), Suspend);
  RecycleUnsavedObjects();
}

void MapLoadBase::MapGridDisconnect_Finish() {
  MapMgr::MapLoad_MapClear();
  DoMapGridDisconnect_Finish();
  // While the network is down, `clearingMap` stays set after a disconnection.
  // MapGridRecycle_Finish lowers it in either case.
  if (GameMgr::GameNetMgr().IsConnected()) MapMgr::clearingMap = false;
}

void MapLoadBase::Recycle() {
  // A build that is stopped halfway does not get to CacheMapGridsConnection_Finish, so the loading
  // screen and `loadingMap` are dealt with here.
  if (Routines::IsRunning(routine_)) {
    Routines::Stop(routine_);
    ForgetLoadingScreen();
    MapMgr::loadingMap = false;
  }
  building_ = false;
  MapGridRecycle_Initialization();
  MapGridRecycle_Recycle();
  MapGridRecycle_Finish();
}

void MapLoadBase::MapGridRecycle_Initialization() { MapGridDisconnect_Initialization(); }

void MapLoadBase::MapGridRecycle_Recycle() {
  // The entities go before the layers are reset, because RecycleEntityOn may still need the
  // renderer of the entity layer.
  for (const Ref<MapGrid>& grid : *cacheMapGrids) RecycleEntityOn(*grid);
  if (tileBase) tileBase->CompleteReset();
  if (connected_) {
    RecycleAll(*monsterDict, MapMgr::RecycleMonsterEntity);
    RecycleAll(*trophyBallDict, MapMgr::RecycleTrphyBallEntity);
    RecycleAll(*storedFloatingDict, MapMgr::RecycleStoredFloatingEntity);
  } else {
    // Its disconnection took them out of every list already; they only go back to their pools.
    for (const auto& dict : {monsterDict, trophyBallDict, storedFloatingDict}) {
      std::ranges::for_each(ObjectsOf(*dict), MapMgr::RecycleEntityToIdPool_OnlyLoadTemplate);
    }
  }
  RecycleUnsavedObjects();
  for (const auto& [name, decorations] : *decDict) {
    std::ranges::for_each(decorations, MapMgr::RecycleDecorateEntityByName);
  }
}

// Entities of a connected map are in the manager's lists and are cleared through it. Those of a
// map that was disconnected or never connected are not, so they are removed by way of this
// loader's own renderer.
void MapLoadBase::RecycleEntityOn(const MapGrid& grid) {
  if (connected_) {
    MapMgr::ClearMap_FreezeEntity(grid.entity);
  } else {
    MapMgr::RemoveGridEntityByMapObject_MapLoadRecycle(grid.entity, *tileValue->entityTileRenderer);
  }
}

void MapLoadBase::MapGridRecycle_Finish() {
  MapMgr::MapLoad_MapClear();
  // The hook of the map kind runs while the cells and dictionaries are still filled; everything
  // below empties them.
  DoMapGridRecycle_Finish();
  // A new grid takes the place of the old one, which is not emptied, so whoever still holds the
  // old one keeps its cells. The dictionaries, in contrast, are cleared in place.
  cacheMapGrids = MakeRef<MapGrids>();
  refreshGridMapTileDict.clear();
  for (const auto& dict : {monsterDict, trophyBallDict, storedFloatingDict}) dict->clear();
  for (const auto& dict : {terrainDict, decDict}) dict->clear();
  ClearCellLists();
  haveMap = connected_ = MapMgr::clearingMap = false;
}

void MapLoadBase::DoMapGridRecycle_Finish() { MapMgr::MapLoad_MapRecycle(); }
