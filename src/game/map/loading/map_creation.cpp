// How a loader builds its map, a share of the work in each frame.
#include "base/debug.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "framework/com_util/layers.h"
#include "game/app/game_mgr.h"
#include "game/effects/decorative_cloud_mgr.h"
#include "game/hud/screens/map_loading_ui_ctrl.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/load_hooks.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/tiles/tile_assets.h"
#include "game/map/view/map_object.h"
#include "ui/ui_mgr.h"

namespace {

/// A larger map fills the progress bar before it is done.
constexpr int kMostCountedCells = 1600;
// An entity whose basicTableData has this specialTerrain marks the cured cells it covers as water,
// see LayEntity.
constexpr int kWaterTerrain = 1;
constexpr float kFightDecorationDrop = 14;

/// The loading screen, and how many loaders are still building behind it.
Handle<MapLoadingUICtrl> loadUI;
// Shared by all loaders: CoverLoading raises it, CreateMap_TemplateLoadFinish lowers it, and a
// stopped load sets it back to zero.
int loadingCount = 0;

// Both tests count: a record of the right layer that is not in use lays nothing, and neither does
// a record of another type held in that slot.
bool IsLaid(const MapObjectGameData& record, MapObjectTypeEnum layer) {
  return record.mapObjectType == layer && record.dataUseState == MapObjectDataUseStateEnum::Using;
}

// With 2000 saved cells, 10 monsters, 5 trophy balls and no stored objects the total is 1600 + 15
// = 1615.
int CountSteps(const MapSource& source) {
  const int cells = std::min(static_cast<int>(source.grids.size()), kMostCountedCells);
  return cells + static_cast<int>(source.monsterDatas.size() + source.trophyBallDatas.size() +
                                  source.storedFloatingDatas.size());
}

}  // namespace

// Flattens the two levels, id and then onlyID, into a list of its own. The load waits between
// records, so it must not walk the dictionary itself, which may change in the meantime. The
// records stay shared.
std::vector<Ref<MapObjectGameData>> MapLoadBase::RecordsOf(const GameDataDict& dict) {
  std::vector<Ref<MapObjectGameData>> records;
  for (const auto& [id, ofId] : dict) {
    for (const auto& [onlyId, record] : ofId) records.push_back(record);
  }
  return records;
}

void MapLoadBase::LoadMap() {
  GetNode().SetPosition(Vec3(0));
  CreateMap_Initialization();
  Debug::Log("大本营地图开始进行加载");
  routine_ = StartRoutine(CreateMap_LoadTemplate(Source()));
}

// Ends a load midway. The stopped routine never reaches its last line, so building_ has to be
// cleared here along with the manager's loading flags; haveMap and built_ keep their values.
void MapLoadBase::StopMapLoad() {
  if (routine_ != RoutineId::None) {
    Routines::Stop(routine_);
    building_ = false;
    MapMgr::loadingMap = MapMgr::firstLoadMap = false;
    MapMgr::firstLoadBaseCampMap = MapMgr::firstLoadDefMapEditSceneMap = false;
  }
  ForgetLoadingScreen();
}

// Drops the handle but does not hide the screen; a load that finishes hides it first.
void MapLoadBase::ForgetLoadingScreen() {
  loadUI = nullptr;
  loadingCount = 0;
}

// Must run before the routine starts, which fills the new cell array. Clearing the tile dictionary
// drops the rule tiles of the previous map.
void MapLoadBase::CreateMap_Initialization() {
  haveMap = building_ = MapMgr::loadingMap = true;
  built_ = false;
  cacheMapGrids = MakeRef<MapGrids>(Width(), Height());
  refreshGridMapTileDict.clear();
  GetNode().SetLocalScale(1);
}

void MapLoadBase::CoverLoading() {
  // The clouds replace the loading screen, and such a load is not counted. The finish makes the
  // same test, so that it does not take away a count that was never added.
  if (SwichSceneType() == SwichSceneAniamtionType::Skeleton_Cloud) {
    LoadAnimation()->Play("out");
    return;
  }
  // Only the loader that finds zero opens the screen. With two loaders the first goes from 0 to 1
  // and shows it, the second goes from 1 to 2 and just joins.
  if (loadingCount++ > 0) return;
  loadUI = UIMgr::ShowUI<MapLoadingUICtrl>();
  loadUI->SetInfo(true);
}

// Runs as a coroutine in a fixed order: cells, tiles cell by cell, floating objects, decorations,
// finish. The source is taken by value because the routine lives on after LoadMap has returned.
Routine MapLoadBase::CreateMap_LoadTemplate(MapSource source) {
  routinePause = false;
  isFirstEnable = true;
  CoverLoading();
  // Comes before any tile is laid, because the handlers that attach objects look their cell up in
  // cacheMapGrids and ignore an object whose cell is null.
  CreateCells(source.grids);

  const int total = CountSteps(source);
  const int startFrame = Time::FrameCount();
  // Setting routinePause holds the load before the next cell, monster or trophy ball; the object
  // in hand is still finished.
  const auto mayWork = [this] { return !routinePause; };
  int step = 0;
  for (const Ref<MapGrid>& grid : *cacheMapGrids) {
    co_await Wait::Until(mayWork);
    // Contained, so a cell that fails is left behind and the loop goes on with the next.
    Debug::Contain([&] { LayCell(*grid->data); });
    if (SetLoadUIVaule(++step, total)) co_await Wait::NextFrame();
  }
  const std::array floating{std::pair(&source.monsterDatas, monsterDict),
                            std::pair(&source.trophyBallDatas, trophyBallDict)};
  for (const auto& [records, dict] : floating) {
    for (const Ref<MapObjectGameData>& record : RecordsOf(*records)) {
      co_await Wait::Until(mayWork);
      CreateFloatingObject(record, *dict);
      if (SetLoadUIVaule(++step, total)) co_await Wait::NextFrame();
    }
  }
  // From here to the last decoration nothing waits, neither for a pause nor for a new frame.
  for (const auto& record : RecordsOf(source.storedFloatingDatas)) CreateFloatingObject(record, *storedFloatingDict);
  // CreateDecoration fills this again with the clouds of the new map; the entries of the previous
  // one must go first.
  if (poolCloudParent) poolCloudParent->cloudDic.clear();
  for (const DecorateClassData& decoration : source.decList) Debug::Contain([&] { CreateDecoration(decoration); });

  // However small, a map must not end the loading screen before the map that is started with it has joined.
  if (Time::FrameCount() == startFrame) co_await Wait::NextFrame();
  // Set before the finish, so that whatever the finish calls finds the map built, while building_
  // stays true until the finish has returned.
  built_ = true;
  CreateMap_TemplateLoadFinish();
  building_ = false;
}

// Tells the routine whether to give up the frame. With a delay of 50 and a total of 400, step 100
// shows 0.25 and returns true, while step 101 returns false. A delay of zero or less leaves before
// the modulo, and then, as without haveLoading, the load does not spread itself over frames.
// Behind the clouds loadUI may be empty, yet the frames are still shared out.
bool MapLoadBase::SetLoadUIVaule(int step, int total) {
  if (!haveLoading || EntityLoadMapDelay <= 0 || step % EntityLoadMapDelay != 0) return false;
  if (loadUI) loadUI->SetMapLoadValue(static_cast<float>(step) / static_cast<float>(total));
  return true;
}

// Gives each position a cell, with blank data where the source has none, so later loops can use
// the cells without a null test. The empty entry in refreshGridMapTileDict is what lets RuleTileOn
// find a slot for the point.
void MapLoadBase::CreateCells(const MapGridDatas& grids) {
  for (int x = 0; x < cacheMapGrids->Width(); ++x) {
    for (int y = 0; y < cacheMapGrids->Height(); ++y) {
      const Point point{x, y};
      const Ref<MapGridData> cell = grids.ValueOr(point);
      (*cacheMapGrids)[point] = MakeRef<MapGrid>(cell ? cell : MakeRef<MapGridData>(point));
      refreshGridMapTileDict[point] = {};
    }
  }
}

void MapLoadBase::LayCell(const MapGridData& cell) {
  // The entity goes first because LayEntity fills waterPointDict_, which the land below reads to
  // choose its tile. Its own containment lets the land and the seal lock be laid even if the
  // entity fails.
  if (IsLaid(*cell.entity, MapObjectTypeEnum::Entity)) Debug::Contain([&] { LayEntity(cell); });
  if (IsLaid(*cell.land, MapObjectTypeEnum::Land)) {
    CreateLandTileTemplate(cell.point, waterPointDict_.contains(cell.point));
  }
  if (IsLaid(*cell.sealLock, MapObjectTypeEnum::Seallock)) {
    tileValue->sealLockTileMap->SetSimpleTileAt(cell.point.x, cell.point.y, Tiles::Load(TileName_Seallock()));
  }
}

void MapLoadBase::LayEntity(const MapGridData& cell) {
  const auto [x, y] = cell.point;
  const MapObjectGameData& record = *cell.entity;
  if (!record.basicTableData) {
    Debug::LogErrorFormat("致命异常: {0}-{1}-{2}此物体并不存在于物品属性表中, 请和数值确认", x, y, record.Id());
    return;
  }
  // Tests the far corner of the object. At (8, 3) with an area of (2, 2) that is (9, 4), so on a
  // map 9 cells wide the object is logged and not laid. An area of (1, 1) tests the cell itself.
  if (record.Id() == 0 || !cacheMapGrids->Contains(cell.point + record.Area() - Point::kOne)) {
    Debug::LogFormat("{0} - {1} 这个坐标内有问题 {2}", x, y, GetNode().Name());
    return;
  }
  tileValue->entityTileMap->SetSimpleTileAt(x, y, Tiles::OfObject(record.Id()));

  // Read back only after the tile is set, since the object is attached to the cell by the create
  // handler. Without an object there are no covered cells to mark.
  const Loan<MapObject> object = (*cacheMapGrids)[cell.point]->entity;
  if (!object || record.basicTableData->specialTerrain != kWaterTerrain) return;
  for (const Ref<MapGrid>& covered : object->StaticMapGridList()) {
    // Locked and dead cells are not marked and so get the ordinary land tile.
    if (covered->State() == MapGridState::UnlockAndCured) waterPointDict_.insert(covered->GetPoint());
  }
}

void MapLoadBase::CreateLandTileTemplate(Point point, bool isWater) {
  tileValue->landTileMap->SetSimpleTileAt(point.x, point.y, Tiles::Load(isWater ? TileName_Water() : TileName_Land()));
}

void MapLoadBase::CreateSandTileTemplate(Point point) {
  tileValue->sandTileMap->SetSimpleTileAt(point.x, point.y, Tiles::Load(TileName_Sand()));
}

void MapLoadBase::CreateSeaTileTemplate(Point point) {
  tileValue->seaTileMap->SetSimpleTileAt(point.x, point.y, Tiles::Load(TileName_Sea()));
}

void MapLoadBase::CreateFloatingObject(const Ref<MapObjectGameData>& record, MapObjectDict& dict) {
  // One object that cannot be shown must not cost the player the whole map.
  Debug::Contain([&] {
    const Loan<MapObject> object = MapMgr::GetInstanceById_OnlyLoadTemplate(record);
    object->GetNode().SetParent(poolTransParent);
    // Set after the parent, because the saved position is relative to it.
    object->GetNode().SetLocalPosition(record->mapObjectPos);
    // Filed by id and then by onlyID, so that several objects of one kind do not replace each
    // other.
    dict[record->Id()][record->onlyID] = object;
  });
}

void MapLoadBase::CreateDecoration(const DecorateClassData& decoration) {
  // Decoration names count from 1, the saved index from 0: index 0 asks for the prefix followed by
  // 1.
  const std::string name = Format("{0}{1}", PresetName_Decorate(), decoration.decorateIndex + 1);
  const Loan<MapObject> object = MapMgr::GetInstanceByName(name);
  Node& node = object->GetNode();
  // Inactive parts are included, or they would appear later with the wrong sorting.
  for (const auto& part : node.GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    part->SetSortingLayer(decoration.layer);
    part->SetSortingOrder(decoration.order);
  }
  const bool drifts = poolCloudParent && decoration.layer == ComUtil::SL_FloatingCanvas;
  // On the fight map a decoration saved at y 20 is placed at y 6.
  const float drop = this == MapMgr::fightLoad.Get() ? kFightDecorationDrop : 0;
  node.SetParent(drifts ? Handle<Node>(poolCloudParent->GetNode()) : poolTransParent);
  node.SetLocalPosition({decoration.local_x, decoration.local_y - drop, 0});
  // Keeps the position as placed, with the drop already taken off.
  if (drifts) poolCloudParent->cloudDic[object] = node.LocalPosition();
  (*decDict)[name].push_back(object);
}

void MapLoadBase::CreateMap_TemplateLoadFinish() {
  // Waits until the whole map is laid, because a land tile is refreshed from its neighbours.
  for (const Ref<MapGrid>& grid : *cacheMapGrids) RefreshLand(grid->GetPoint());
  // A load behind the clouds was not counted.
  if (SwichSceneType() == SwichSceneAniamtionType::Skeleton_Cloud || loadingCount == 0 || --loadingCount > 0) return;

  // Reached only by the last counted load: with two loaders the first lowers the count to 1 and
  // returns, the second lowers it to 0 and gets here. The game state then decides which of the
  // manager's callbacks runs.
  UIMgr::HideUI<MapLoadingUICtrl>();
  ForgetLoadingScreen();
  if (GameMgr::GetGameState() == GameState::FightDefMap) MapMgr::MapLoad_CreateMapTemplateFinish_FightDef();
  if (GameMgr::GetGameState() == GameState::MainScene) MapMgr::MapLoad_CreateMapTemplateFinish_BaseCmap();
}
