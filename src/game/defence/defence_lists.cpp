/*
 * Keeps the defence buildings of the map in one register per role and ties side effects to joining
 * and leaving. The Add and Remove functions first change the register and go on to outlines,
 * terrain or walls only if it really changed, so a repeated call is logged and has no further
 * effect. The tower register also keeps the shared references to the keep and the guild building
 * up to date. The Clear functions empty the registers without running the steps that a single
 * removal would.
 */
#include "game/defence/defence_lists.h"

#include "base/debug.h"
#include "game/defence/defence_terrain.h"
#include "game/defence/level_up_tips.h"
#include "game/defence/ruins.h"
#include "game/defence/walls.h"
#include "game/effects/map_object_outline.h"
#include "game/effects/range_out_line.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_lists.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

// The result tells callers whether to run their side effects; a duplicate leaves the list and its
// order untouched.
bool ObjectRegister::Add(const Loan<MapObject>& object) {
  const bool isNew = AppendOnce(objects_, object);
  if (!isNew) Debug::Log(addedTwice_);
  return isNew;
}

// An object that isn't listed is logged as an error and answered with false, which lets callers
// skip the cleanup.
bool ObjectRegister::Remove(const Loan<MapObject>& object) {
  const bool wasListed = std::erase(objects_, object) > 0;
  if (!wasListed) Debug::LogError(notListed_);
  return wasListed;
}

bool ObjectRegister::Contains(const Loan<MapObject>& object) const { return std::ranges::count(objects_, object) > 0; }

Loan<MapObject> ObjectRegister::Find(const MapObjectGameData& data) const {
  const Loan<MapObject> object = MapMgr::FindByData(objects_, data);
  if (!object) Debug::LogError(notFound_);
  return object;
}

// Empty loans are dropped from the copy, so callers can use each entry without a null check. The
// register itself keeps them.
MapObjectList ObjectRegister::All() const {
  MapObjectList objects = objects_;
  std::erase(objects, nullptr);
  return objects;
}

namespace MapMgr {

ObjectRegister towerLandObjectEntityList{"添加重复物体进入防御塔管理类", "移除防御塔管理类中不存在的点击物体",
                                         "没有找到 防御塔计时器回调的MapObject"};
// Copies the three messages and a list that is still empty; from then on the two registers are
// separate. It must stay below the tower register, because globals in one source file are
// initialised from top to bottom.
ObjectRegister wallEntityList = towerLandObjectEntityList;
ObjectRegister wallLineEntityList{"添加重复物体进入墙链接管理类", "移除墙链接管理类中不存在的点击物体",
                                  "没有找到 墙链接计时器回调的MapObject"};
ObjectRegister showAttackRangeEntityList{"添加重复物体进入展示攻击范围的物体管理类",
                                         "移除展示攻击范围的物体管理类中不存在",
                                         "没有找到 展示攻击范围的物体计时器回调的MapObject"};
ObjectRegister ruinsEntityList{"重复废墟物体加入管理类", "移除废墟管理类中不存在的物体",
                               "没有找到 计时器回调的MapObject"};
ObjectRegister mappingForDefenceEntityList{"添加重复物体进入映射管理类", "移除映射管理类中不存在的点击物体",
                                           "没有找到映射的MapObject"};

namespace {

// Level and id are noted on whichever map the keep appears, since upgrade checks compare against
// them. The object itself is remembered on the defence map alone.
void RememberKeep(const Loan<MapObject>& keep) {
  BaseCampLevel = keep->Data()->basicTableData->level;
  BaseCampID = keep->Data()->Id();
  CheckLevelUpMapObject(keep);
  if (!OnDefenceMap()) return;
  keep->extinguishing = false;
  BaseCampMapObject = keep;
}

}  // namespace

void AddTowerLandObjectEntityToList(Loan<MapObject> object) {
  if (!towerLandObjectEntityList.Add(object)) return;
  const MapObjectGameData& data = *object->Data();
  if (data.CombatUnitType() == CombatUnitEnum::Basecamp) RememberKeep(object);
  if (data.IsLaboratory() && OnDefenceMap()) LaboratoryMapObject = object;
  if (data.CombatUnitType() == CombatUnitEnum::Leaguage) GuildBuildMapObject = object;
  // Outlines exist for square footprints of 2 by 2 and 3 by 3 cells; a building of another size
  // joins the list without one.
  if (data.Area() == Point{2, 2} || data.Area() == Point{3, 3}) object->AddGrassLandOutLine();
}

void RemoveTowerLandObjectEntityToList(Loan<MapObject> object) {
  // An object that was not listed must not touch the lawn or the shared references below.
  if (!towerLandObjectEntityList.Remove(object)) return;
  object->RemoveGrassLandOutLine();
  HideTowerLandObjectTerrain(object);
  if (object->Data()->CombatUnitType() == CombatUnitEnum::Basecamp) BaseCampMapObject = nullptr;
  if (object->Data()->CombatUnitType() == CombatUnitEnum::Leaguage) GuildBuildMapObject = nullptr;
}

void AddWallEntityToList(Loan<MapObject> object) {
  if (wallEntityList.Add(object)) object->InitWall();
}

void RemoveWallEntityToList(Loan<MapObject> object) {
  // The neighbours are redrawn when a single wall goes. While a whole map is loaded or cleared
  // this is skipped, as the walls around are coming or going too.
  if (wallEntityList.Remove(object) && !loadingMap && !clearingMap) RefreshSurrounding(object);
}

void AddWallLineEntityToList(Loan<MapObject> object) { wallLineEntityList.Add(object); }

void RemoveWallLineEntityToList(Loan<MapObject> object) { wallLineEntityList.Remove(object); }

void AddShowAttackRangeEntityToList(Loan<MapObject> object) { showAttackRangeEntityList.Add(object); }

void RemoveShowAttackRangeEntityToList(Loan<MapObject> object) {
  if (showAttackRangeEntityList.Remove(object)) object->RecycleTaskTip();
}

void AddRuinsEntityToList(Loan<MapObject> object) { ruinsEntityList.Add(object); }

void RemoveRuinsEntityToList(Loan<MapObject> object) { ruinsEntityList.Remove(object); }

void AddMappingForDefenceEntityToList(Loan<MapObject> object) { mappingForDefenceEntityList.Add(object); }

void RemoveMappingForDefenceEntityToList(Loan<MapObject> object) { mappingForDefenceEntityList.Remove(object); }

// The cell lists that were derived from these buildings are emptied with them, so that no cell of
// the former map remains.
void ClearTowerLandObjectEntity() {
  towerLandObjectEntityList.Clear();
  towerLandObjectIgnoreList.clear();
  battleIgnoreGridList.clear();
  mapperEntityList.clear();
}

void ClearRuinsObjectEntity() {
  ruinsEntityList.Clear();
  // A repair still pending for the former ruins must not count for the next ones.
  ruinsServerRepairing = false;
}

void ClearShowAttackRangeEntity() { showAttackRangeEntityList.Clear(); }

void ClearMappingForDefenceEntity() { mappingForDefenceEntityList.Clear(); }

void ShowOrHideAllAttackRangeOutLine(bool showOrHide) {
  // Hiding recycles every outline in the pool and needs no walk over the register.
  if (!showOrHide) return PoolMgr_OutLine.RecycleAllOutline();
  for (const auto& object : showAttackRangeEntityList.All()) PoolMgr_RangeOutline::GetDefenceRangeOutLine(object);
}

void ShowOrHideAllTrap(bool showOrHide) {
  for (const auto& object : showAttackRangeEntityList.All()) {
    // The register holds other buildings with a range too, and those stay visible.
    if (object->Data()->CombatUnitType() == CombatUnitEnum::Trap) object->SetActive(showOrHide);
  }
}

}  // namespace MapMgr
