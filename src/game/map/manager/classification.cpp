/*
 * Keeps the lists by which features find their objects in step with what is on the map. A new
 * object first waits in `tempMapObjectList`, and the Add functions later enter it in the lists.
 * One group of lists depends only on the object's data, the other also requires the object to be
 * purified, so purifying or sealing a cell touches the second group alone. Removal interrupts what
 * the object is doing before it takes it off the lists.
 */
#include "game/map/manager/classification.h"

#include "game/account/ads/ads_balloon_ui_ctrl.h"
#include "game/account/ads/ads_box_ui_ctrl.h"
#include "game/activities/lucky_tree_activity_model.h"
#include "game/activities/specia_festive_model.h"
#include "game/animation/loop_animation_mgr.h"
#include "game/collection/museum_model.h"
#include "game/common/com_util/object_offsets.h"
#include "game/companion/vuzi_entity.h"
#include "game/creatures/attacking.h"
#include "game/creatures/collecting.h"
#include "game/creatures/object_lists.h"
#include "game/creatures/polluting.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/status_machine.h"
#include "game/creatures/wandering.h"
#include "game/defence/defence_lists.h"
#include "game/defence/edit_formation_model.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/manager/object_lists.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "game/tasks/task_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace MapMgr {
namespace {

using Data = MapObjectGameData;

/// A feature's list, and the objects that belong in it.
struct Membership {
  // Asked once on joining and again on leaving. The answer must be the same both times, or the
  // object stays behind in the list.
  bool (Data::*belongs)() const;
  void (*add)(Loan<MapObject>);
  void (*remove)(Loan<MapObject>);
};

// The second condition counts for joining only. Removal goes by CanSurvical alone, so
// RemoveSurvivalEntityToList can be called for an object that was never added.
void JoinSurvivors(Loan<MapObject> object) {
  if (object->Data()->CanSurvivalTime()) AddSurvivalEntityToList(object);
}

// A house that is also vuzi feed is already entered by the CanBeVuziFeed row, so it is left out
// here. Both rows match again on removal, and RemoveVuziRelatedEntity then runs twice for it.
void JoinVuziHouses(Loan<MapObject> object) {
  if (!object->Data()->CanBeVuziFeed()) AddVuziHouseList(object);
}

// One row covers both joining and leaving, so a new feature list needs its row here and no further
// code. An object joins the list of every row that matches it.
constexpr Membership kMemberships[] = {
    {&Data::CanClick, AddClickEntityToList, RemoveClickEntityToList},
    {&Data::CanDerivative, AddDerivativeEntityToList, RemoveDerivativeEntityToList},
    {&Data::CanSurvical, JoinSurvivors, RemoveSurvivalEntityToList},
    {&Data::CanProduce, AddProduceEntityToList, RemoveProduceEntityToList},
    {&Data::WeatherEffectTime, AddAffectedByWeatherMapObjectToList, RemoveAffectedByWeatherMapObjectToList},
    {&Data::IsFlyObject, AddFlyObjectMapObjectToList, RemoveFlyObjectMapObjectToList},
    {&Data::IsHolyWaterSprayCan, AddHolyWaterSprayCanEntityToList, RemoveHolyWaterSprayCanEntityToList},
    {&Data::IsBomb, AddBombEntityToList, RemoveBombEntityToList},
    {&Data::IsConversionDevice, AddConversionDeviceEntityToList, RemoveConversionDeviceEntityToList},
    {&Data::IsMushroomEggs, AddMushroomEggsEntityToList, RemoveMushroomEggsEntityToList},
    {&Data::IsPrayerDevice, AddPrayerDeviceEntityToList, RemovePrayerDeviceEntityToList},
    {&Data::IsHoleWaterTower, AddHolyWaterTowerEntityToList, RemoveHolyWaterTowerEntityToList},
    {&Data::IsHoleWaterCannon, AddHolyWaterCannonEntityToList, RemoveHolyWaterCannonEntityToList},
    {&Data::IsHoleWaterCollector, AddHolyWaterCollectorEntityToList, RemoveHolyWaterCollectorEntityToList},
    {&Data::IsTaskNpc, AddTaskNpcEntityToList, RemoveTaskNpcEntityToList},
    {&Data::CanBeVuziFeed, AddVuziFeedList, RemoveVuziRelatedEntity},
    {&Data::IsVuziHouse, JoinVuziHouses, RemoveVuziRelatedEntity},
    {&Data::IsWeatherChangeDevice, AddWeatherChangeDeviceEntityToList, RemoveWeatherChangeDeviceEntityToList},
    {&Data::CanBeFed, AddFeedEntityToList, RemoveFeedEntityToList},
    {&Data::IsServerUpdateTime, AddUpdateOnlineTimeEntityToList, RemoveUpdateOnlineTimeEntityToList},
    {&Data::IsGrassLandObject, AddTowerLandObjectEntityToList, RemoveTowerLandObjectEntityToList},
    {&Data::IsWall, AddWallEntityToList, RemoveWallEntityToList},
    {&Data::IsWallLink, AddWallLineEntityToList, RemoveWallLineEntityToList},
    {&Data::IsShowAttackRange, AddShowAttackRangeEntityToList, RemoveShowAttackRangeEntityToList},
    {&Data::CanFixOut, AddFixedOutPutEntityToList, RemoveFixedOutPutEntityToList},
    {&Data::IsBlindBox, AddBlindBoxEntityToList, RemoveBlindBoxEntityToList},
    {&Data::IsRuins, AddRuinsEntityToList, RemoveRuinsEntityToList},
    {&Data::IsLimitedTimePaidObject, AddLimitedTimePaidMapObjectToList, RemoveLimitedTimePaidMapObjectToList},
    {&Data::IsEntrance, AddEntranceEntityToList, RemoveEntranceEntityToList},
    {&Data::IsExistMappingForDefence, AddMappingForDefenceEntityToList, RemoveMappingForDefenceEntityToList},
};

// Tells whether the object is still waiting to be entered in the lists.
bool IsQueued(const Loan<MapObject>& object) {
  return std::ranges::find(tempMapObjectList, object) != tempMapObjectList.end();
}

bool IsFestive(const Data& data) { return data.IsOfType(SpeciaFestiveModel::ExchangeType()); }

template <class Screen>
void HideIfOpen() {
  if (UIMgr::IsOpen<Screen>()) UIMgr::HideUI<Screen>();
}

// Follow-up for an object that leaves the base camp; the caller has checked that this is the
// current map. An advertising window is closed along with the box or balloon it belongs to.
void LeaveBaseCamp(const Data& data) {
  LuckyTreeActivityModel::UpdateLuckyTreeActivity(data.Id());
  if (data.IsAdverstingBox()) HideIfOpen<AdsBoxUICtrl>();
  if (data.IsAdverstingBalloon()) HideIfOpen<AdsBalloonUICtrl>();
  if (data.IsMonster()) needControlLimited = true;
}

// In the base camp everything counts, on the defence map everything but monsters, and on other
// maps nothing.
bool CountsAsPossession(const Data& data) { return InBaseCamp() || (OnDefenceMap() && !data.IsMonster()); }

}  // namespace

void AddMapObjectReference_InGame(Loan<MapObject> object) {
  EditFormationModel::AddAndRemoveWallLink(true, object);
  // Only queued here. Removal relies on this to tell an object that has joined no list from one
  // that has.
  tempMapObjectList.push_back(object);
  if (InBaseCamp() && object->Data()->IsMonster()) {
    // The bonus comes on top of what the monster already has, and is given each time a monster is
    // added in the base camp.
    object->Data()->currentAp += ConstValue(GameConst::kNewMonsterBonusStrength);
    needControlLimited = true;
  }
}

void RemoveMapObjectReference_InGame(Loan<MapObject> object) {
  // Held by reference count, so the data is still there for the task update after the object has
  // left the lists.
  const Ref<Data> data = object->Data();
  SceneObjectGestureMgr::CancelOperate(object);
  EditFormationModel::AddAndRemoveWallLink(false, object);
  // Comes before the lists are cleared, so the interrupted activities still find the object
  // listed.
  InterruptedInteraction_RemoveMapObject(object);
  if (InBaseCamp()) LeaveBaseCamp(*data);

  // An object that goes in the frame of its making has joined no list, and no task has counted it.
  if (std::erase(tempMapObjectList, object) > 0) return HideTip(*object);
  MapObjectClassification_Remove_Purified(object);
  MapObjectClassification_Remove_All(object);
  // Takes one off the count of owned items, under the same condition for every kind of object.
  if (CountsAsPossession(*data)) TaskMgr::UpdateTask(TaskType::Have_Item, data->basicTableData, -1);
}

void MapObjectClassification_Add_All(Loan<MapObject> object) {
  // An object without data is skipped, since every test below reads the data.
  if (!object || !object->Data()) return;
  const Ref<Data> data = object->Data();
  ComUtil::AddMapObjectOffset(data->Id(), object->entityLocalPosition);
  for (const Membership& list : kMemberships) {
    if (std::invoke(list.belongs, *data)) list.add(object);
  }
  // Kept out of the table because the festive type is asked of SpeciaFestiveModel at run time, and
  // the table holds only tests that belong to the data.
  if (IsFestive(*data)) SpeciaFestiveModel::AddSpeciaFestiveMapObject(object);
}

// Mirrors MapObjectClassification_Add_All with the same tests, but needs an object that has data.
// The tip goes last, whether or not any list matched.
void MapObjectClassification_Remove_All(Loan<MapObject> object) {
  const Ref<Data> data = object->Data();
  for (const Membership& list : kMemberships) {
    if (std::invoke(list.belongs, *data)) list.remove(object);
  }
  if (IsFestive(*data)) SpeciaFestiveModel::RemoveSpeciaFestiveMapObject(object);
  HideTip(*object);
}

void MapObjectClassification_Add_Purified(Loan<MapObject> object) {
  // An object that is not purified is passed over without effect, so a caller need not check this
  // first.
  if (!object || !object->Data() || !object->IsPurified()) return;
  const Data& data = *object->Data();
  if (data.IsMonster()) activeMonsterList.push_back(object);
  if (data.IsChapterEnemy()) chapterEnemyList.push_back(object);
  // A single slot and not a list: a second nest replaces the first.
  if (data.IsBiologicalNest()) biologicalNest = object;
  if (data.CanHarvest()) collectableList.push_back(object);
  if (data.CanMerge()) AddCanMergeMapObjectToList(object);
  if (data.CanBeAttackedByBiological()) {
    biologicalAttackList.push_back(object);
    // The active targets are a subset, so such an object stands in both lists. The table data is
    // read without a test, which relies on CanBeAttackedByBiological being true only where it
    // exists.
    if (data.destructTableData->activeAttack) biologicalActiveAttackList.push_back(object);
  }
  if (data.CanBeAttackedByChapterEnemy()) chapterEnemyAttackList.push_back(object);
  if (data.IsEgg()) LoopAnimationMgr::Add(object, 1);
}

void MapObjectClassification_Remove_Purified(Loan<MapObject> object) {
  // The lists are searched without asking the data, so this also works for an object that never
  // joined, and erases every copy of one that did. `sleepingMonsterList` is included although
  // MapObjectClassification_Add_Purified does not fill it.
  for (MapObjectList* list : {&activeMonsterList, &sleepingMonsterList, &biologicalActiveAttackList,
                              &biologicalAttackList, &chapterEnemyAttackList, &chapterEnemyList, &collectableList}) {
    std::erase(*list, object);
  }
  RemoveCanMergeMapObjectToList(object);
  if (object->Data()->IsEgg()) LoopAnimationMgr::Remove(object);
}

void MapObjectBecomeAvailable(Loan<MapObject> object) {
  // On other maps a new object counts neither for the museum nor for the lucky tree.
  if (!InBaseCamp()) return;
  MuseumModel::TryUnlockMuseum(object);
  LuckyTreeActivityModel::UpdateLuckyTreeActivity(object->Data()->Id());
}

void PurifyOneMapGrid(Loan<MapObject> object) {
  if (IsQueued(object)) return;  // the next frame does both; twice would list it twice
  // The object must already report itself as purified at this point, or it is not entered.
  MapObjectClassification_Add_Purified(object);
  MapObjectBecomeAvailable(object);
}

// The lists of the table stay as they are, so a sealed object can still be found there, for
// example among the clickable ones.
void SealOneMapGrid(Loan<MapObject> object) { MapObjectClassification_Remove_Purified(object); }

// The tests are independent, so an object with several roles has each of its activities ended. A
// monster is first put back to idle, and its wandering is ended last.
void InterruptedInteraction_RemoveMapObject(Loan<MapObject> object) {
  const Data& data = *object->Data();
  if (data.IsMonster()) ReturnToIdle(object);
  if (data.CanHarvest()) CollectionInterrupted_Remove(object);
  if (data.IsChapterEnemy()) PolluteInterrupted_Remove(object);
  if (data.CanDestructible()) AttackingInterrupted_Remove(object);
  if (data.IsMonster()) WnaderInterrupted_Remove(object);
}

// Handling an object ends only the collecting of it; the other activities are broken off only on
// removal.
void InterruptedInteraction_OperateMapObject(Loan<MapObject> object) {
  if (object->Data()->CanHarvest()) CollectionInterrupted_Operate(object);
}

void ReturnToIdle(Loan<MapObject> object) {
  // A monster that is already idle is left alone, so its idle status is not entered afresh.
  if (object->CurrentStatus != StatusName::Idle) SwitchStatus(object, StatusName::Idle);
}

void HideTip(MapObject& object) {
  if (!object.ShowObjectTip()) return;
  PoolMgr_ObjectTip::HideMapobjectTip(object.GetObjectTip());
  // Cleared after the tip has been handed over, so the object no longer points to a tip it has
  // given up.
  object.SetObjectTip(nullptr);
}

}  // namespace MapMgr
