/*
 * Sends creatures to plants, lets them work there for a set time and gives them the output to
 * carry. monster_plantDic records who is busy with which plant, and tempPlant passes the plant
 * from one status to the next. A plant counts those on their way in readyCollectCount and those at
 * work in collectingCount. The enter and quit of each status change these counts in pairs, so
 * creatures have to leave through the status machine, or the plant would seem occupied.
 * CheckCanCollect compares the counts with what the plant allows.
 */
#include "game/creatures/collecting.h"

#include "framework/timer_mgr.h"
#include "game/account/settings/setting_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/creatures/attacking.h"
#include "game/creatures/carrying.h"
#include "game/creatures/centralized_harvest.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/fixed_output.h"
#include "game/creatures/idling.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/status_machine.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/bars/progress_bar.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "game/tasks/task_mgr.h"
#include "tables/rolls.h"

namespace MapMgr {
namespace {

constexpr TextId kCrowdedText{201000024};
constexpr TextId kExhaustedText{201000025};
constexpr TextId kTiredText{201000027};
constexpr TextId kHandsFullText{201000034};

// Covers the walk and the work alike. The plant can turn null while the entry remains, so lookups
// have to test for it.
OrderedMap<Loan<MapObject>, Loan<MapObject>> monster_plantDic;
/// Handed from the start, and from the walk, to the next status.
Loan<MapObject> tempPlant;
/// The plants among which a monster picks one, reused by every pick.
std::vector<Loan<MapObject>> tmpMapObjectList_Collect;

bool InBaseCamp() { return GameMgr::GetGameState() == GameState::MainScene; }

// Gives a list of its own, since callers switch the status of these creatures, and that erases
// entries of the dictionary.
std::vector<Loan<MapObject>> CollectorsOf(const Loan<MapObject>& plant) {
  std::vector<Loan<MapObject>> collectors;
  for (const auto& [monster, target] : monster_plantDic) {
    if (monster && target == plant) collectors.push_back(monster);
  }
  return collectors;
}

// Reads the plant before it erases the entry. The result is null if the plant has gone.
Loan<MapObject> ReleasePlant(const Loan<MapObject>& monster) {
  const Loan<MapObject> plant = monster_plantDic.ValueOr(monster);
  monster_plantDic.erase(monster);
  return plant;
}

// Creatures that choose for themselves also respect those already on their way, and no tip
// appears.
bool CanCollectUnasked(const Loan<MapObject>& plant) { return CheckCanCollect(plant, false, false); }

/// Whether the creature's body is inside an ellipse around the plant.
bool InCollectRange(const MapObject& monster, const MapObject& plant) {
  // Slightly above 1, so that a creature on the rim still counts when rounding lifts the sum a
  // little.
  constexpr double kRim = 1.001;
  // The ellipse is twice as wide as high. With an IsoHeight of 1 and a plant one cell wide, it
  // reaches 0.5 sideways and 0.25 up: an offset of (0.3, 0.1) gives 0.36 + 0.16 = 0.52 and is
  // inside, while (0.5, 0.1) gives 1.16 and is not.
  const double halfWidth = LandTile().IsoHeight() * (plant.Data()->Area().x >= 2 ? 1 : 0.5);
  const Vec3 offset = monster.EntityTransform()->Position() - plant.LogicPosition();
  const double x = offset.x / halfWidth;
  const double y = offset.y / (halfWidth / 2);
  return x * x + y * y < kRim;
}

/// Gives the id of the output.
int Harvest(const MapObject& monster, const Loan<MapObject>& plant) {
  MapObjectGameData& data = *plant->Data();
  const int outputId = TableDataMgr::RandomOneOutput_DifferentProbability(data.harvestTableData->output);
  // The count is 0 for a creature that came for a fixed output which another has taken; below 0 it would be unlimited.
  const bool limited = data.remainCollectionCount > 0;
  if (limited) data.ModifyRemainCollectionCount();
  // Evaluated after the count has been lowered, so it is true for the harvest that takes the last
  // one, if the table wants such a plant destroyed.
  const bool destroy = limited && data.harvestTableData->exhaustionDestroy && data.remainCollectionCount == 0;

  // The report reads the plant's coordinate, so it is filled in before the plant may be removed.
  network::MonsterCollectEvent report;
  *report.mutable_coordinate() = CoordinateOf(*plant);
  *report.mutable_collectmonster() = ComUtil::ConverMapObjectToSingleMonster(monster);
  report.set_objectid(outputId);
  report.set_destroy(destroy);
  report.set_removecollectcount(limited);
  ReportToServer(cmd::MonsterCollect, report);
  if (destroy) {
    RemoveGridEntityByMapObject(plant);
  } else if (limited) {
    // A plant that stays has its new count stored at once. One without a limit has not changed and
    // is not written.
    SaveEntityRowNow(*plant);
  }
  return outputId;
}

void CollectionTimerEndHandle(const Loan<MapObject>& monster) {
  // Looked up before the switch to Idle, because CollectingStatusQuit erases the entry.
  const Loan<MapObject> plant = monster_plantDic.ValueOr(monster);
  if (!plant) return;
  SwitchStatus(monster, StatusName::Idle);
  // A harvest on the camp changes the stored camp, and one that ends while the connection is down cannot be reported:
  // the game data of the reconnection would take back its count but not its recharge, which the device alone keeps,
  // and the two would be loaded apart. The creature gives it up, as a finger is refused while the connection is down.
  if (ComUtil::CampIsCutOff()) return;
  // Reads the plant's data, so it must precede Harvest, which may remove the plant.
  TaskMgr::UpdateTask(TaskType::Monster_Collect, plant->Data()->basicTableData, 1);
  // Work costs an action point in the base camp only.
  if (InBaseCamp()) --monster->Data()->currentAp;
  monster->Data()->carryCollectionOutput =
      plant->Data()->CanGainFixedOutPut() ? MonsterCollectFixedOutPut(monster, plant) : Harvest(*monster, plant);
  // Needs the load that was set just above; without one, no marker would appear.
  ShowCarriedOutput(*monster, monster->topTransform);
}

void ForgetCollectors() {
  // A timer that outlasted the change of map would end the creature's next collection early.
  for (const auto& [monster, plant] : monster_plantDic) {
    if (monster && monster->Data()) TimerMgr::CloseIfOpen(monster->Data()->collectTimer);
  }
  tmpMapObjectList_Collect.clear();
  monster_plantDic.clear();
  collectableList.clear();
  tempPlant = nullptr;
  ClearTransports();
}

}  // namespace

void DoubleClickCollectable(Loan<MapObject> plant) {
  // A creature already walking to the plant is hurried before a new one is called. Those at work,
  // or already sent by the player, are passed over.
  for (const Loan<MapObject>& monster : CollectorsOf(plant)) {
    if (monster->CurrentStatus != StatusName::MoveToCollect || IsSentByPlayer(*monster)) continue;
    monster->playerOperateMonster_DoublicClick = true;
    return VFXMgr::PlayCollectableDoubleClickEffect(plant);
  }

  if (!CheckCanCollect(plant, false, true)) return;
  const Loan<MapObject> monster = GetOneActiveMonster(plant, /*ignoreAp=*/false);
  if (!monster) return;
  // Must come before StartCollection: quitting a walk to another plant would overwrite tempPlant.
  ReturnToIdle(monster);
  monster->playerOperateMonster_DoublicClick = true;
  StartCollection(monster, plant);
  VFXMgr::PlayCollectableDoubleClickEffect(plant);
}

void DragMonsterToCollect(Loan<MapObject> monster, Loan<MapObject> plant) {
  // A creature with full hands or without actions is refused before the plant is looked at, so the
  // tip names the creature's own obstacle first.
  if (monster->CarryCollectionOutput()) return ShowTipOver(plant, kHandsFullText);
  if (!monster->HaveAction()) return ShowTipOver(plant, kTiredText);
  if (!CheckCanCollect(plant, true, true)) return;
  monster->playerOperateMonster_Drag = true;
  StartCollection(monster, plant);
}

bool CheckCanCollect(Loan<MapObject> plant, bool ignoreMoving, bool showTip) {
  if (!plant || !plant->Data()->CanHarvest() || IsBeingAttacked(plant)) return false;
  const MapObjectGameData& data = *plant->Data();
  // Where two may harvest at once, with one at work and one on its way, busy is 2 and a third is
  // refused. With ignoreMoving it is 1, and the place goes to whoever arrives first.
  const int busy = plant->collectingCount + (ignoreMoving ? 0 : plant->readyCollectCount);
  const bool hasRoom = busy < data.harvestTableData->harvestAtSameTime;
  // Each creature at work will use up one output, so a plant with 1 left and one collector has
  // nothing more to give. Those on their way are not counted here.
  const bool hasOutput = data.CanGainFixedOutPut() || data.remainCollectionCount == kUnlimitedCount ||
                         plant->collectingCount < data.remainCollectionCount;
  if (hasRoom && hasOutput) return true;
  // When both room and output are lacking, the player is told that the plant is exhausted.
  if (showTip) ShowTipOver(plant, hasOutput ? kCrowdedText : kExhaustedText);
  return false;
}

Loan<MapObject> GetCollectTargetForBiological() {
  // While objects are marked, creatures collect nothing else. If all marked ones are occupied, the
  // answer is null rather than another plant. This comes before the setting below, so marked
  // objects are collected even when that is off.
  if (!CentrallyCollectedMapObject.empty()) {
    const auto marked = std::ranges::find_if(CentrallyCollectedMapObject, CanCollectUnasked);
    return marked == CentrallyCollectedMapObject.end() ? nullptr : *marked;
  }
  if (InBaseCamp() && !SettingModel::IsOn(SwitchSettingEnum::AudoCollect)) return nullptr;
  tmpMapObjectList_Collect.clear();
  std::ranges::copy_if(collectableList, std::back_inserter(tmpMapObjectList_Collect), CanCollectUnasked);
  return PickTarget(tmpMapObjectList_Collect);
}

int GetCollectingAndTransportMonsterCount() {
  // A creature that meets more than one of the conditions is still counted once.
  return static_cast<int>(std::ranges::count_if(activeMonsterList, [](const Loan<MapObject>& monster) {
    return monster->CarryCollectionOutput() || monster->CurrentStatus == StatusName::MoveToCollect ||
           monster->CurrentStatus == StatusName::Collecting;
  }));
}

void StartCollection(Loan<MapObject> monster, Loan<MapObject> plant) {
  // Set before the switch, because MoveToCollectStatusEnter reads it. A creature that is already
  // walking to a plant would overwrite it on quitting.
  tempPlant = plant;
  SwitchStatus(monster, StatusName::MoveToCollect);
}

void ShowAllCollectTip(int type) {
  for (const Loan<MapObject>& plant : collectableList) {
    if (plant->Data()->IsOfType(type)) PoolMgr_ObjectTip::ShowMapObjectTip(plant);
  }
}

void MoveToCollectStatusEnter(Loan<MapObject> monster) {
  // tempPlant must not be null here, since it is dereferenced at once.
  monster_plantDic[monster] = tempPlant;
  ++tempPlant->readyCollectCount;
  monster->MoveToCollectStatusEnter(tempPlant->LogicPosition());
}

void MoveToCollectStatusUpdate(Loan<MapObject> monster) {
  const Loan<MapObject> plant = monster_plantDic.ValueOr(monster);
  if (plant && !InCollectRange(*monster, *plant)) return monster->MoveToCollectStatusUpdate(plant->LogicPosition());
  // Reached on arrival or when the plant has gone; CheckCanCollect refuses a null plant, which
  // leads to Idle. Creatures on their way are ignored, as this one is still counted among them and
  // would otherwise block itself.
  SwitchStatus(monster, CheckCanCollect(plant, true, false) ? StatusName::Collecting : StatusName::Idle);
}

void MoveToCollectStatusQuit(Loan<MapObject> monster) {
  // Passes the plant on to CollectingStatusEnter. It becomes null if the plant has gone, and then
  // there is no count to lower.
  tempPlant = ReleasePlant(monster);
  if (tempPlant) --tempPlant->readyCollectCount;
}

void CollectingStatusEnter(Loan<MapObject> monster) {
  const Loan<MapObject> plant = tempPlant;
  monster_plantDic[monster] = plant;
  const int seconds = plant->Data()->harvestTableData->harvestTime;
  const int timer = TimerMgr::StartOneTimerWithSecond(
      seconds, Guarded(monster, [monster] { CollectionTimerEndHandle(monster); }), true);
  // Kept in the creature's data so that an early quit, or a change of map, can close the timer.
  monster->Data()->collectTimer = timer;
  monster->CollectingStatusEnter(plant->GetNode().Position());
  monster->collectBar = PoolMgr::GetOneCollectBar();
  ShowWorkBar(*monster->collectBar, *monster, timer, seconds);
  ++plant->collectingCount;
  plant->PlayCollectionEffect();
}

// Runs both when the work is done and when it is broken off, so a timer still open is closed here,
// before it could yield an output. The plant may have gone, and then only the creature's side is
// tidied up.
void CollectingStatusQuit(Loan<MapObject> monster) {
  monster->CollectingStatusQuit();
  TimerMgr::CloseIfOpen(monster->Data()->collectTimer);
  PoolMgr::RecycleProgressBar(std::exchange(monster->collectBar, {}));
  if (const Loan<MapObject> plant = ReleasePlant(monster)) {
    --plant->collectingCount;
    plant->RecycleCollectionEffect();
  }
}

void CollectionInterrupted_Operate(Loan<MapObject> plant) {
  for (const Loan<MapObject>& monster : CollectorsOf(plant)) {
    // Only those at work are stopped. Creatures still walking go on, and check the plant when they
    // arrive.
    if (monster->CurrentStatus == StatusName::Collecting) SwitchStatus(monster, StatusName::Idle);
  }
}

void CollectionInterrupted_Remove(Loan<MapObject> plant) {
  // Both walkers and workers are sent back, but only while the status machine is on. The plant
  // leaves a centralized harvest in either case.
  if (statusMachineSwitch) std::ranges::for_each(CollectorsOf(plant), ReturnToIdle);
  LeaveCentralizedHarvest(plant);
}

void InitializeCollectionRelated() {
  monster_plantDic.clear();  // a chapter leaves its collectors behind
  // Creatures may arrive on the map with a load from before, and need their markers again.
  for (const Loan<MapObject>& monster : activeMonsterList) ShowCarriedOutput(*monster, monster->topInTransform);
  // On other maps the saved harvest stays untouched until the base camp is back.
  if (InBaseCamp()) RestoreCentralizedHarvest();
}

// Saves a running harvest for the return to the camp, where the reload below drops it. Both also
// free the reserved cells, which belong to the map being left.
void ClearCollectionRelated_SwitchScenes() {
  ForgetCollectors();
  SaveCentralizedHarvest();
  collectIgnoreList.clear();
}

void ClearCoollectionRelated_Reload() {
  ForgetCollectors();
  DropCentralizedHarvest();
  collectIgnoreList.clear();
}

}  // namespace MapMgr
