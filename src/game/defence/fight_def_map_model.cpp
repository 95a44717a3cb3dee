/*
 * Builds the player's defence map in layers: the local template first, the server's record over
 * it, then the tutorial's objects while that section is incomplete. The same load runs at login
 * and after a manual reconnection, so each replaces the cells of the one before. The results live
 * in file-level state that the accessors hand out by reference. Once a map has finished loading, a
 * handler prepares the boundary and the opened area, depending on the game state.
 */
#include "game/defence/fight_def_map_model.h"

#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/defence/boundary.h"
#include "game/defence/defence_seal_locks.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_data_analyze_base.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "game/tutorial/novice_guide_system.h"
#include "network.pb.h"
#include "ui/dialogs/common_dialogs.h"

namespace FightDefMapModel {
namespace {

constexpr char kGuideTemplate[] = "guide_map";
constexpr float kFatalMessageDelay = 1;

MapGridDatas gridDatas;
MapGridDatas guideGridDatas;
std::vector<DecorateClassData> decorateList;
int curUnlockId = 0;

void LayTutorialObjects() {
  guideGridDatas = MapDataAnalyzeBase::LoadResourcesGridMapData(kGuideTemplate).cells;
  // Cells are matched by their point. A cell takes the tutorial's entity only if that has an id
  // above 0; the others keep what the server's record gave them. Both maps then refer to the same
  // entity.
  for (const Ref<MapGridData>& cell : gridDatas) {
    const Ref<MapGridData> guide = guideGridDatas.ValueOr(cell->point);
    if (guide && guide->entity->Id() > 0) cell->entity = guide->entity;
  }
}

void GiveUp(const char* reason) {
  // Only the pointer is captured, so the text must outlive the delay, as the string literals
  // passed here do.
  const auto tell = [reason] {
    UIMgr::ShowUI<CommonDialog_1ButtonUICtrl>()->RefreshUI("致命错误", reason, "点击退出", GameMgr::Quit);
  };
  TimerMgr::StartOneTimerWithSecond(kFatalMessageDelay, tell, true);
}

void OnMapLoadingProcessFinished() {
  const GameState state = GameMgr::GetGameState();
  // The boundary is needed in a fight too, the confirmed area only on the player's own map.
  if (state == GameState::FightDefMap || state == GameState::FightingScene) MapMgr::GetFightDefMapBoundary();
  if (state == GameState::FightDefMap) MapMgr::OpenConfirmedArea();
}

}  // namespace

MapGridDatas& GridDatas() { return gridDatas; }

MapGridDatas& GuideGridDatas() { return guideGridDatas; }

const std::vector<DecorateClassData>& DecorateList() { return decorateList; }

int CurUnlockId() { return curUnlockId; }

void SetCurUnlockId(int id) { curUnlockId = id; }

void AnalyzeServerGridMapDatas(const data::DefensiveData& record) {
  LaidMap map = MapDataAnalyzeBase::LoadResourcesGridMapData(FightDefMapResourcesFileName);
  gridDatas = std::move(map.cells);
  // Only the cells were moved out of the loaded map, so its root can still be read.
  decorateList = map.root.decList;
  if (gridDatas.empty()) return GiveUp("本地地图没有正确加载，请更新resini");
  // Both checks come before the record is applied, so a record of the wrong size never reaches the
  // cells.
  if (!MapDataAnalyzeBase::CheckSize(gridDatas, record.size())) return GiveUp("服务器给的防守地图宽高和配置不一致");

  MapMgr::ForgetConfirmedArea();
  curUnlockId = record.unlockfoggyid();
  RebirthBlockTime = record.rebirthblocktime();
  OnlyID = record.only_id();
  MapDataAnalyzeBase::AnalyzeServerGridMapDatas_FightDef(gridDatas, record);
  // Emptied on each load, so that objects of an earlier load do not linger once the tutorial
  // section is complete.
  guideGridDatas = {};
  if (!NoviceGuideSystem::IsCompleted(NoviceGuideSection::Defensive)) LayTutorialObjects();
}

}  // namespace FightDefMapModel

void RegisterFightDefMapModel() {
  using namespace FightDefMapModel;
  const auto load = [](const network::GetLoginDataResponse& login) { AnalyzeServerGridMapDatas(login.defensive()); };
  ModelMgr::RegisterDisconnect({.OnManualReconnection = load});
  ModelMgr::RegisterModel(
      {.Initialize = [] { MapMgr::Event_OnMapLoadingProcessFinished.Add(&OnMapLoadingProcessFinished); },
       .LoadGameDataFromServer = load});
}
