// The loaders of chapters, fights and visits, whose maps are built anew each time.
#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/creatures/task_npcs.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/loading/map_tile_base.h"
#include "game/map/manager/load_hooks.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/visit_others_model.h"
#include "game/map/store/map_stores.h"

REGISTER_COMPONENT(MapLoad_Chapter)
REGISTER_COMPONENT(MapLoad_Fight)
REGISTER_COMPONENT(MapLoad_VisitOtherBaseCampMap)
REGISTER_COMPONENT(MapLoad_VisitOtherFightDefMap)

namespace {

// Fills only the cells and the decorations. The other parts of the source stay empty, so such a
// map brings no creatures or stored floating objects of its own.
MapSource SourceOf(const LaidMap& map) { return {map.cells, map.root.decList}; }

// The order matters: MapGridRefresh shows the floating objects that it finds in the map manager's
// dictionaries, and MapGridConnected is what puts them there.
void ConnectAndShow(MapLoadBase& loader) {
  loader.MapGridConnected();
  loader.MapGridRefresh();
}

}  // namespace

// The model lets go of its map before the loader does.
int MapLoad_Chapter::Width() const {
  // A stored width of 0 is treated like having no stores: the width of the loader's own cells is
  // used. With 40 columns of cells and no stores the answer is 40.
  const int width = ChapterModel::Stores() ? ChapterModel::Stores()->map.MapWidth() : 0;
  return width != 0 ? width : cacheMapGrids->Width();
}

int MapLoad_Chapter::Height() const {
  const int height = ChapterModel::Stores() ? ChapterModel::Stores()->map.MapHeight() : 0;
  return height != 0 ? height : cacheMapGrids->Height();
}

std::unique_ptr<MapTileBase> MapLoad_Chapter::CreateTileLayers() {
  return std::make_unique<MapTileHelper_Normal>(*this);
}

// The tasks and the map data are set up before Enter, so that they are in place once the loader
// reads the chapter through Source.
void MapLoad_Chapter::ChapterSceneStateEnter() {
  Debug::Log("进入关卡状态");
  ChapterModel::SetState(ChapterState::Enter);
  ChapterModel::MarkCurChapterCached();
  ChapterModel::TaskDataInit();
  MapMgr::AddTaskNPCEvent();
  ChapterModel::InitMapData();
  Enter();
}

void MapLoad_Chapter::ChapterSceneStateLoadMap() {
  haveLoading = true;
  DoChapterSceneStateLoadMap();
}

void MapLoad_Chapter::DoChapterSceneStateLoadMap() { LoadMap(); }

// Unlike Width and Height this has no fallback, so the chapter's stores must exist when the map is
// built.
MapSource MapLoad_Chapter::Source() { return MapSource::Of(*ChapterModel::Stores()); }

void MapLoad_Chapter::CreateMap_TemplateLoadFinish() {
  MapLoadBase::CreateMap_TemplateLoadFinish();
  // Connects at once, whatever the game state is; the loaders of visits look at the state first.
  ConnectAndShow(*this);
}

// Runs near the end of MapGridConnected, when cells, creatures and floating objects have been
// registered, so the task progress is refreshed against the new map and not the one before.
void MapLoad_Chapter::DoCacheMapGridConnection_ConnectionFinish() {
  MapMgr::MapLoad_ConnectionMapMgrFinish_ChapterScene();
  ChapterModel::RefreshTaskProgress();
}

void MapLoad_Chapter::DoCacheMapGridEnable_Finish() { MapMgr::MapLoad_MapEnable_Finish_Chapter(); }

void MapLoad_Chapter::Recycle() {
  // Lowered before the base class begins to take the map apart. The other way round, the flag
  // would still be up while the cells lose their objects.
  MapMgr::chapterDBCanTiming = false;
  MapLoadBase::Recycle();
}

// The base class calls this before it replaces the cell grid and empties the dictionaries, so the
// chapter's hook can still reach the old map.
void MapLoad_Chapter::DoMapGridRecycle_Finish() {
  MapLoadBase::DoMapGridRecycle_Finish();
  MapMgr::ChapterMapLoad_MapRecycle();
}

// The size comes straight from the current fight, without a fallback to the loader's cells, so the
// model has to keep its map for as long as the size is asked for.
int MapLoad_Fight::Width() const { return FightingSceneModel::Current().map.cells.Width(); }
int MapLoad_Fight::Height() const { return FightingSceneModel::Current().map.cells.Height(); }

std::unique_ptr<MapTileBase> MapLoad_Fight::CreateTileLayers() { return std::make_unique<MapTileHelper_Normal>(*this); }

void MapLoad_Fight::FightingSceneEnter() { Enter(); }

void MapLoad_Fight::FightingSceneLoadMap() {
  haveLoading = true;
  DoChapterSceneStateLoadMap();
}

void MapLoad_Fight::DoChapterSceneStateLoadMap() {
  for (const Ref<MapGridData>& cell : FightingSceneModel::Current().map.cells) {
    // Gives each cell the same null data that a cell gets when its seal is taken off, so the fight
    // starts with no land sealed. This has to happen before LoadMap, which builds from these
    // cells.
    cell->sealLock = MapMgr::GetNullGameData();
  }
  LoadMap();
}

MapSource MapLoad_Fight::Source() { return SourceOf(FightingSceneModel::Current().map); }

void MapLoad_Fight::CreateMap_TemplateLoadFinish() {
  MapLoadBase::CreateMap_TemplateLoadFinish();
  ConnectAndShow(*this);
}

void MapLoad_Fight::DoCacheMapGridConnection_ConnectionFinish() { MapMgr::MapLoad_ConnectionMapMgrFinish_FightScene(); }
void MapLoad_Fight::DoCacheMapGridEnable_Finish() { MapMgr::MapLoad_MapEnable_Finish_Fight(); }

int MapLoad_VisitOtherBaseCampMap::Width() const { return VisitOthersModel::BaseCampMapWidth(); }
int MapLoad_VisitOtherBaseCampMap::Height() const { return VisitOthersModel::BaseCampMapHeight(); }

std::unique_ptr<MapTileBase> MapLoad_VisitOtherBaseCampMap::CreateTileLayers() {
  return std::make_unique<MapTileHelper_Normal>(*this);
}

void MapLoad_VisitOtherBaseCampMap::VisitOtherSceneEnter() { Enter(); }

void MapLoad_VisitOtherBaseCampMap::VisitOtherSceneLoadMap() {
  haveLoading = true;
  LoadMap();
}

MapSource MapLoad_VisitOtherBaseCampMap::Source() {
  const VisitOthersModel::Visit& visit = VisitOthersModel::Current();
  // The parts go by position. The empty fourth one keeps the stored floating objects in the fifth
  // place.
  return {VisitOthersModel::BaseCampGridDatas(),
          VisitOthersModel::BaseCampDecList(),
          visit.baseCampMonsterDict,
          {},
          visit.baseCampStoredFloatingDict};
}

void MapLoad_VisitOtherBaseCampMap::CreateMap_TemplateLoadFinish() {
  MapLoadBase::CreateMap_TemplateLoadFinish();
  // The visit may be over by the time the map is built. Only if the game is still in that state
  // does the map manager get the map; otherwise it is parked, and nothing here connects it.
  // Recycle and Disconnected therefore both allow for a map that was never connected.
  GameMgr::GetGameState() == GameState::VisitOthersBaseCamp
      ? MapMgr::MapLoad_CreateMapTemplateFinish_VisitOthersBaseCmap()
      : Park();
}

void MapLoad_VisitOtherBaseCampMap::DoCacheMapGridConnection_ConnectionFinish() {
  MapMgr::MapLoad_ConnectionMapMgrFinish_VisitOtherBaseCampScene();
}

void MapLoad_VisitOtherBaseCampMap::DoCacheMapGridEnable_Finish() {
  MapMgr::MapLoad_MapEnable_Finish_VisitOtherBaseCamp();
}

int MapLoad_VisitOtherFightDefMap::Width() const { return VisitOthersModel::FightDefMapWidth(); }
int MapLoad_VisitOtherFightDefMap::Height() const { return VisitOthersModel::FightDefMapHeight(); }

std::unique_ptr<MapTileBase> MapLoad_VisitOtherFightDefMap::CreateTileLayers() {
  return std::make_unique<MapTileHelper_Normal>(*this);
}

void MapLoad_VisitOtherFightDefMap::VisitOtherSceneEnter() { Enter(); }

void MapLoad_VisitOtherFightDefMap::VisitOtherSceneLoadMap() {
  haveLoading = true;
  LoadMap();
}

MapSource MapLoad_VisitOtherFightDefMap::Source() {
  // A visited defence map has only cells and decorations, so its dictionaries of creatures and
  // floating objects get nothing from the source.
  return {VisitOthersModel::FightDefMapGridDatas(), VisitOthersModel::fightDefDecList()};
}

void MapLoad_VisitOtherFightDefMap::CreateMap_TemplateLoadFinish() {
  MapLoadBase::CreateMap_TemplateLoadFinish();
  // Checks for its own visiting state, so a base camp visit that has begun meanwhile also leads to
  // parking.
  GameMgr::GetGameState() == GameState::VisitOthersFightDef
      ? MapMgr::MapLoad_CreateMapTemplateFinish_VisitOthersFightDef()
      : Park();
}

void MapLoad_VisitOtherFightDefMap::DoCacheMapGridConnection_ConnectionFinish() {
  MapMgr::MapLoad_ConnectionMapMgrFinish_VisitOtherFightScene();
}

// Called after the hook that all maps share and before the event that announces the end of
// loading, so listeners of that event find this step done.
void MapLoad_VisitOtherFightDefMap::DoCacheMapGridEnable_Finish() {
  MapMgr::MapLoad_MapEnable_Finish_VisitOtherFightDef();
}
