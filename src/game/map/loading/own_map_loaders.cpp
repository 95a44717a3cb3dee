// The loaders of the player's base camp and defence map, which are built together and kept while the other is shown.
#include "base/debug.h"
#include "framework/com_util/layers.h"
#include "game/app/game_mgr.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/fight_def_map_model.h"
#include "game/map/land/seal_locks.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/loading/map_tile_base.h"
#include "game/map/manager/load_hooks.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/base_camp_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/weather/water_bw.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(MapLoad_BaseCampMap)
REGISTER_COMPONENT(MapLoad_DefSceneMap)

namespace {

constexpr char kEnterLine[] = "进入大本营状态";

/// Far areas of the defence map show nothing, and the next few only their seals.
void SortDefenceAreas() {
  // Both sets are static and outlast a loader, so each entry rebuilds them from the current unlock
  // state.
  MapMgr::dontShowGridList.clear();
  MapMgr::onlyShowSeallockGridList.clear();
  for (const auto& row : TableDataMgr::GetAllDefensiveUnlockTableData()) {
    const std::vector<int>& area = row->area;
    // An area is a flat list of x and y in turn; fewer than two numbers name no cell.
    if (area.size() < 2) continue;
    // With CurUnlockId() at 3 and an amount of 2, rows from id 6 on are far; rows up to 5 depend
    // on their first cell.
    const bool far = row->id > FightDefMapModel::CurUnlockId() + MapMgr::fightDefSeallockAmount;
    // The first cell speaks for its whole area. If it is missing or no longer locked, a near area
    // is not hidden.
    const Ref<MapGridData> first = FightDefMapModel::GridDatas().ValueOr({area[0], area[1]});
    if (!far && !(first && first->State() == MapGridState::Locked)) continue;
    auto& hidden = far ? MapMgr::dontShowGridList : MapMgr::onlyShowSeallockGridList;
    // Stops before an unpaired last number: {4, 7, 4, 8, 5} gives (4, 7) and (4, 8).
    for (std::size_t i = 0; i + 1 < area.size(); i += 2) hidden.insert({area[i], area[i + 1]});
  }
}

}  // namespace

int MapLoad_BaseCampMap::Width() const { return BaseCampModel::BaseCampMapWidth(); }
int MapLoad_BaseCampMap::Height() const { return BaseCampModel::BaseCampMapHeight(); }

void MapLoad_BaseCampMap::BaseCampStateEnter() {
  Debug::Log(kEnterLine);
  Enter();
}

void MapLoad_BaseCampMap::BaseCampStateLoadMap() {
  // Set before LoadMap(), so that the building is spread over frames and shows its progress.
  haveLoading = true;
  LoadMap();
}

std::unique_ptr<MapTileBase> MapLoad_BaseCampMap::CreateTileLayers() {
  return std::make_unique<MapTileHelper_Normal>(*this);
}

MapSource MapLoad_BaseCampMap::Source() { return MapSource::Of(BaseCampModel::Stores()); }

void MapLoad_BaseCampMap::CreateMap_TemplateLoadFinish() {
  MapLoadBase::CreateMap_TemplateLoadFinish();
  WaterBW::CreateBW();
  MapMgr::RefreshSeallock_LoadMap();
  // Both own maps are built whatever the state is, so the one that is not wanted now waits out of
  // sight. MapLoad_DefSceneMap makes the same test with its own state.
  if (GameMgr::GetGameState() != GameState::MainScene) Park();
}

void MapLoad_BaseCampMap::MapGridConnectCheck_Trophy() {
  // Looks in what is already shown, first by id and then by onlyId; an unknown id counts as not
  // filed.
  const auto filed = [this](int id, int onlyId) {
    const auto* shown = trophyBallDict->Find(id);
    return shown && shown->contains(onlyId);
  };
  for (const auto& [id, ofId] : BaseCampModel::TrophyBallDatasCache()) {
    for (const auto& [onlyId, ball] : ofId) {
      // Balls already on show are passed over, so the check can run again without doubling them.
      if (filed(id, onlyId)) continue;
      // A record kept under other numbers than its own would take the place of a ball that is shown.
      if (filed(ball->Id(), ball->onlyID)) {
        Debug::LogError("致命错误，得到的战利品球 onlyid重复");
        continue;
      }
      // The depth goes into the record before the object is made from it.
      ball->mapObjectPos.z = ComUtil::GetEntityAndTipZDepthDelta(EntityAndTipZDepthDelta::TrophyBall_Z_DepthDelta);
      CreateFloatingObject(ball, *trophyBallDict);
    }
  }
}

void MapLoad_BaseCampMap::DoCacheMapGridConnection_ConnectionFinish() {
  MapMgr::MapLoad_ConnectionMapMgrFinish_BaseCampScene();
}

void MapLoad_BaseCampMap::DoCacheMapGridEnable_Finish() {
  MapMgr::MapLoad_MapEnable_Finish_BaseCmap();
  // Cleared after the map manager's step, which still finds the flag as it was.
  isFirstEnable = false;
}

void MapLoad_BaseCampMap::Disconnected() {
  // The timing stops before the base starts to take the camp away from the manager.
  MapMgr::baseCampDBCanTiming = false;
  MapLoadBase::Disconnected();
}

void MapLoad_BaseCampMap::DoMapGridDisconnect_Finish() { MapMgr::BaseCampMapLoad_MapClear(); }

void MapLoad_BaseCampMap::Recycle() {
  MapMgr::baseCampDBCanTiming = false;
  MapLoadBase::Recycle();
}

void MapLoad_BaseCampMap::DoMapGridRecycle_Finish() {
  MapLoadBase::DoMapGridRecycle_Finish();
  MapMgr::BaseCampMapLoad_MapRecycle();
}

int MapLoad_DefSceneMap::Width() const { return FightDefMapModel::GridDatas().Width(); }
int MapLoad_DefSceneMap::Height() const { return FightDefMapModel::GridDatas().Height(); }

std::unique_ptr<MapTileBase> MapLoad_DefSceneMap::CreateTileLayers() {
  return std::make_unique<MapTileHelper_InBatches>(*this);
}

void MapLoad_DefSceneMap::BaseCampStateEnter() {
  Debug::Log(kEnterLine);
  Enter();
  // Must be done before the map is loaded: MapTileHelper_InBatches asks these sets for each sand
  // and land tile and for each seal.
  SortDefenceAreas();
}

void MapLoad_DefSceneMap::BaseCampStateLoadMap() {
  haveLoading = true;
  LoadMap();
}

// The three dictionaries are left empty, so this map brings no monsters, trophy balls or stored
// objects of its own.
MapSource MapLoad_DefSceneMap::Source() { return {FightDefMapModel::GridDatas(), FightDefMapModel::DecorateList()}; }

void MapLoad_DefSceneMap::CreateMap_TemplateLoadFinish() {
  MapLoadBase::CreateMap_TemplateLoadFinish();
  MapMgr::RefreshFightSeallock_LoadMap();
  if (GameMgr::GetGameState() != GameState::FightDefMap) Park();
}

void MapLoad_DefSceneMap::DoCacheMapGridConnection_ConnectionFinish() {
  MapMgr::MapLoad_ConnectionMapMgrFinish_DefScene();
}

void MapLoad_DefSceneMap::DoCacheMapGridEnable_Finish() { MapMgr::MapLoad_MapEnable_Finish_DefScene(); }

void MapLoad_DefSceneMap::Disconnected() {
  // The base leaves first; the map stays built, so cacheMapGrids and the entity layer can still be
  // used below. The list is emptied as it is taken, so a second leaving finds nothing.
  MapLoadBase::Disconnected();
  // What the tutorial laid over the map does not outlast the first leaving.
  for (const Ref<MapGridData>& cell : std::exchange(FightDefMapModel::GuideGridDatas(), {})) {
    // Cells without a real object, with an id of 0 or less, and cells that this loader does not
    // hold give null and are skipped.
    const Ref<MapGrid> grid = cell && cell->entity->Id() > 0 ? cacheMapGrids->ValueOr(cell->point) : nullptr;
    if (grid) MapMgr::RemoveGridEntityByMapObject_MapLoadRecycle(grid->entity, *tileValue->entityTileRenderer);
  }
}

void MapLoad_DefSceneMap::DoMapGridDisconnect_Finish() { MapMgr::DefSceneMapLoad_MapClear(); }

void MapLoad_DefSceneMap::DoMapGridRecycle_Finish() {
  MapLoadBase::DoMapGridRecycle_Finish();
  MapMgr::DefSceneMapLoad_MapRecycle();
}
