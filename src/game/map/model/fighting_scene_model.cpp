/*
 * Fills the one Fight record of the fight scene from one of three sources: a level's resource
 * file, the server's records of an opponent, or a copy of the player's own defence map as it is
 * shown. Each load starts with Begin, which sets the battle type and empties the companion list,
 * and then lays the map. The opponent's fields are written by the PVP load alone, so they stay
 * after a later PVE or own-map load. A missing player or defence record is logged, and the load
 * goes on.
 */
#include "game/map/model/fighting_scene_model.h"

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/companion/vuzi_eat_data.h"
#include "game/companion/vuzi_model.h"
#include "game/defence/fight_def_map_model.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/ui_mgr.h"

namespace FightingSceneModel {
namespace {

using namespace MapDataAnalyzeBase;

constexpr int kOpponentVuziOnlyId = 2;

Fight fight;

void Begin(BattleType type) {
  fight.fightingType = type;
  fight.vuziList.clear();
}

/// The opponent's companion.
void LoadVuziDataForServer(const data::DuvaData& serverDuvaData) {
  fight.vuziList = {MakeRef<VuziEatData>(VuziModel::VUZIID, serverDuvaData, false, kOpponentVuziOnlyId)};
}

void AnalyzeServerPlayerData(const data::PlayerData* playerData) {
  // Cleared before the test, so a null record cannot leave the one of an earlier opponent here.
  fight.currentPlayerData.reset();
  if (!playerData) return Debug::LogError("加载PVP玩家地图时，玩家的基础数据为空!");
  fight.currentPlayerData = *playerData;
  fight.avatarUrl = playerData->avatarurl();
  fight.level = playerData->level();
  fight.name = playerData->nickname();
}

void LayDefenceMap(const data::DefensiveData* serverData) {
  fight.currentDefensiveData.reset();
  if (!serverData) return Debug::LogError("加载PVP玩家地图时，防守场景数据为空");
  fight.currentDefensiveData = *serverData;
  // The grid comes from the local resource file and its contents from the server, so the sizes
  // must agree before the server's cells are laid over it. On a mismatch the server's cells are
  // not laid, and a dialog is asked for.
  fight.map = LoadResourcesGridMapData(FightDefMapResourcesFileName);
  if (!CheckSize(fight.map.cells, serverData->size())) {
    if (const auto dialog = UIMgr::ShowUI<CommonDialog_1ButtonUICtrl>()) {
      dialog->RefreshUI("致命错误", "联系Quorrin: 服务器给的地图宽高和配置不一致", "点击退出");
    }
    return;
  }
  AnalyzeServerGridMapDatas_FightDef(fight.map.cells, *serverData);
  // Works on the cells as the server's data have left them, so it has to come last.
  EmptyLockedCells(fight.map.cells);
}

Ref<MapObjectGameData> CopyTerrain(const Loan<MapObject>& shown, MapObjectTypeEnum layer) {
  // The copy is made from the id, so the fight does not share the shown object's record. A missing
  // layer is passed on as id 0.
  return TerrainOrEmpty(shown ? shown->Data()->Id() : 0, layer);
}

void CopyCell(const MapGrid& grid) {
  const auto cell = MakeRef<MapGridData>(grid.GetPoint());
  cell->sea = CopyTerrain(grid.sea, MapObjectTypeEnum::Sea);
  cell->sand = CopyTerrain(grid.sand, MapObjectTypeEnum::Sand);
  cell->land = CopyTerrain(grid.land, MapObjectTypeEnum::Land);
  cell->hue = grid.data->hue;
  // A large object is shown on all its cells, but must be laid only once.
  if (grid.State() == MapGridState::UnlockAndCured && grid.entity && grid.entity->StaticPos() == cell->point) {
    // Only the id and onlyID are handed over, not the shown object's other state.
    EnsureEntity(fight.map.cells, *cell, grid.entity->Data()->Id(), grid.entity->Data()->onlyID);
  }
  // The state goes in after the layers and the object are in place.
  cell->InitGridData(grid.State(), grid.data->CurPurificationValue(), grid.data->GetRot());
  fight.map.cells[cell->point] = cell;
}

}  // namespace

Fight& Current() { return fight; }

void LoadPveData() {
  Begin(BattleType::PVE);
  // The index is the file's name: map index 12 loads the resource "12".
  fight.map = LoadResourcesGridMapData(std::to_string(GameMgr::MapIndex()));
}

void LoadPvpData(BattleType battleType, const data::PlayerData* playerData, const data::DefensiveData* defensiveData,
                 const data::DuvaData* duva) {
  Begin(battleType);
  AnalyzeServerPlayerData(playerData);
  LayDefenceMap(defensiveData);
  // Must follow Begin, which clears the companion list; without a record the list stays empty.
  if (duva) LoadVuziDataForServer(*duva);
}

void LoadSelfData() {
  Begin(BattleType::Debug);
  const MapLoadBase* loader = MapMgr::fightDefMapLoad.Get();
  // With no loader this is an empty grid, so the new map is empty too and the loop below copies
  // nothing.
  const MapGrids grids = loader ? *loader->cacheMapGrids : MapGrids();
  // The cells get their full size first, because CopyCell writes each one by its position.
  fight.map = {MapGridDatas(grids.Width(), grids.Height()), {}};
  fight.map.root.decList = FightDefMapModel::DecorateList();
  for (const Ref<MapGrid>& grid : grids) CopyCell(*grid);
}

Vec3 GetBaseCampPos() {
  for (const auto& cell : fight.map.cells) {
    if (cell->entity->IsOfType(ObjectKind::kBaseCamp)) return MapMgr::GetWorldPosByPoint(cell->point);
  }
  return Vec3(0);
}

}  // namespace FightingSceneModel
