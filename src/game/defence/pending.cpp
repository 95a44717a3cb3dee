/*
 * Gives many functions of the defence map bodies that return at once, each marked PENDING.
 * Commands and list updates change nothing, and queries answer zero, false or an empty value. The
 * only state here is three function-local statics that back the functions returning references.
 * Some names, such as RepairRuins and CheckOutPutRegenerateObstacle, also have full bodies in this
 * folder, so the mark matters: without it the linker would meet two definitions.
 */
#include "base/pending.h"
#include "game/defence/building_upgrades.h"
#include "game/defence/defence_lists.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/defence_terrain.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/edit_formation_ui_ctrl.h"
#include "game/defence/fight_def_map_model.h"
#include "game/defence/laboratory_model.h"
#include "game/defence/land_effects.h"
#include "game/defence/ruins.h"
#include "game/defence/wall_link_find.h"
#include "game/defence/walls.h"
#include "game/map/model/map_grid_data.h"

PENDING int MapMgr::GetWallShowValue(Loan<MapObject> wallObject) { return {}; }
PENDING int MapMgr::GetWallNearbyWallValue(Loan<MapObject> wallObject) { return {}; }

// With false, CheckOutPutRegenerateObstacle does not hold back on account of the editor.
PENDING bool EditFormationModel::StartOperation() { return {}; }

PENDING const std::vector<DecorateClassData>& FightDefMapModel::DecorateList() {
  // The function returns a reference, so the empty list must be static to outlive the call.
  static const std::vector<DecorateClassData> kNone;
  return kNone;
}

PENDING bool MapMgr::FightDefSceneHaveUnlockSeallock() { return false; }

PENDING void EditFormationModel::SaveCacheData() {}
PENDING void MapMgr::AddTowerLandObjectEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveTowerLandObjectEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddWallEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveWallEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddWallLineEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveWallLineEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddShowAttackRangeEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveShowAttackRangeEntityToList(Loan<MapObject> object) {}
// `ruinsEntityList` is left as it was, and RepairRuins ignores a ruin that is not in that list.
PENDING void MapMgr::AddRuinsEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveRuinsEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddMappingForDefenceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveMappingForDefenceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::ShowTowerLandObjectTerrain(Loan<MapObject> object) {}
PENDING void MapMgr::HideTowerLandObjectTerrain(Loan<MapObject> object) {}
PENDING std::vector<Loan<MapObject>> MapMgr::LinkWallNode(Loan<MapObject> wall, bool action) { return {}; }
PENDING void MapMgr::RefreshSurrounding(Loan<MapObject> wall) {}
// The arguments are dropped: no start cell, reach or ignore list is stored.
PENDING WallLinkFind::WallLinkFind(Point, int, std::vector<Point>) {}
PENDING void WallLinkFind::FindNextWallNode(Point, int, bool) {}
PENDING void EditFormationModel::DragCheck(Loan<MapObject> object) {}
PENDING void EditFormationModel::AddAndRemoveWallLink(bool addOrHide, Loan<MapObject> object) {}
PENDING MapGridDatas& FightDefMapModel::GridDatas() {
  // The caller gets a mutable reference to one shared object, so anything written into it is still
  // there at the next call. GuideGridDatas has its own object, and the two do not mix.
  static MapGridDatas none;
  return none;
}

PENDING int LaboratoryModel::UpgradeTimer() { return 0; }

PENDING void MapMgr::ShowAllTerrain() {}
PENDING void MapMgr::ShowBeAttackedFire() {}
PENDING void MapMgr::CheckOutPutRegenerateObstacle() {}

PENDING void MapMgr::ClearTowerLandObjectEntity() {}
PENDING void MapMgr::ClearRuinsObjectEntity() {}
PENDING void MapMgr::ClearShowAttackRangeEntity() {}
PENDING void MapMgr::ClearMappingForDefenceEntity() {}

PENDING void MapMgr::InitLinkWallNode() {}
// RepairRuinsAllWall hands this function to a timer; this body makes the timer's call a no-op.
PENDING void MapMgr::ShowWallPerformance() {}
PENDING void MapMgr::ResetWallData() {}
PENDING void MapMgr::ClearWallEntity() {}
PENDING void MapMgr::ClearWallLineEntity() {}

// The result is a value-initialised Rect, which callers should not take for a measured map size.
PENDING Rect MapMgr::CheckMapSizeBySeallock() { return {}; }
PENDING void MapMgr::RefreshFightSeallock_LoadMap() {}
PENDING void MapMgr::RecycleAllFightDefUnlockAnimationLandEffect() {}
PENDING void MapMgr::RecycleAllFightDefUnlockAnimationLand() {}

PENDING MapGridDatas& FightDefMapModel::GuideGridDatas() {
  static MapGridDatas none;
  return none;
}
PENDING int FightDefMapModel::CurUnlockId() { return {}; }
PENDING void EditFormationUICtrl::OnShow(bool resumes) {}
PENDING void MapMgr::RequestUpgradeDefenceEntity(Loan<MapObject> object) {}
PENDING void LaboratoryModel::Server_ResearchRoomUpgradeEvent(int type, int costDiamond) {}
// The ruin stays on the map and no request is sent, whatever `sendToserver` says.
PENDING void MapMgr::RepairRuins(Loan<MapObject> ruin, int costDiamond, bool sendToserver) {}
PENDING void MapMgr::RepairRuinsAllWall() {}
PENDING void MapMgr::UnLockFightSealLock(int id) {}
PENDING bool EditFormationModel::HasCacheData() { return {}; }

PENDING void EditFormationModel::RemoveOneMapObjectFormMap(Loan<MapObject>) {}
