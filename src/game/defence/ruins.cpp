/*
 * Turns a ruin into a building, or clears an obstacle, on the map first and on the server
 * afterwards. RepairRuins builds the request with price and rolled loot, swaps the object on the
 * map and then sends the request. The reply brings the building's server number and the rewards,
 * and moves the repair tutorial on. `ruinsServerRepairing` is set from sending until the reply,
 * and RuinParam carries the new building and the old position across that wait.
 */
#include "game/defence/ruins.h"

#include "base/format.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/collection/museum_model.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/defence/defence_lists.h"
#include "game/defence/laboratory_model.h"
#include "game/defence/walls.h"
#include "game/effects/clear_ruin_effect.h"
#include "game/hud/reward_fly_outs.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/shown_map.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_records.h"
#include "game/map/output/tap_output.h"
#include "game/map/view/map_object.h"
#include "game/tasks/task_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "net/net_mgr.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

// The bits of a tap's `outputType`.
constexpr int kGivesObjects = 1;
constexpr int kGivesSupplies = 2;

constexpr int kRepairEvent = 12105;
constexpr int kDiamondRepairEvent = 12106;
constexpr int kTutorialRepairEvent = 10050;
constexpr int kConfirmRepairStep = 13020;
constexpr int kRepairedStep = 13030;
constexpr float kWallRefreshDelay = 0.1f;

/// The request for one ruin, with what it costs: the price, or all of that supply and diamonds for the rest.
network::RepairRuinsEvent Server_RepairRuinsAddSelf(const MapObject& mapObject,
                                                    const TapEventTableData& tapEventTableData, int costDiamondAmount) {
  network::RepairRuinsEvent event;
  *event.mutable_coordinate() = ComUtil::ConvertPointToCoordinate(mapObject.StaticPos());
  // Costs go out as negative amounts. If the price is 500 and the player holds 300, a repair with
  // 20 diamonds sends -300 of the supply and -20 diamonds.
  Article cost = *tapEventTableData.cost;
  if (costDiamondAmount > 0) cost.count = ComUtil::GetSuppliesValue(static_cast<data::Variable>(cost.id));
  *event.add_material() = ToMaterial({cost.id, -cost.count});
  if (costDiamondAmount > 0) *event.add_material() = ToMaterial({data::VariableDiamond, -costDiamondAmount});
  return event;
}

/// A blind box that the server grants.
void Server_RepairRuinsAddBlindBox(network::RepairRuinsEvent& event, const Article& data) {
  *event.add_reward() = ToMaterial(data);
}

/// The server grants blind boxes and supplies; other objects go to the base camp at once.
void RollOutput(network::RepairRuinsEvent& event, const TapEventTableData& rule, int ruinType) {
  std::vector<Article> loot;
  for (const Article& output : rule.outputType& kGivesObjects ? ObjectOutput(rule) : std::vector<Article>{}) {
    // An output of the ruin's own kind is the building itself, which Replace puts on the map, so
    // it must not be handed out as loot too.
    if (TableDataMgr::GetSingleMapObjectTableData(output.id)->objectType == ruinType) continue;
    if (ComUtil::IsBlindBox(output.id)) {
      Server_RepairRuinsAddBlindBox(event, output);
    } else {
      loot.push_back(output);
    }
  }
  if (rule.outputType & kGivesSupplies) {
    for (const Article& supply : NumericalValueOutput(rule)) *event.add_reward() = ToMaterial(supply);
  }
  if (!loot.empty()) AddTrophyBallDataForBaseCamp(loot);
}

/// A building joins the others of its kind at their level. 0 while the codex grants none.
int BuildingIdFor(const MapObjectTableData& ruin) {
  if (!MuseumModel::ExistMapping(ruin.objectType)) {
    const auto researched = LaboratoryModel::CurrentRow(ruin.objectType);
    return researched ? researched->id : ruin.id + 1;
  }
  const auto granted = MuseumModel::GetMappingLevelByTypeForDefensive(ruin.objectType);
  if (!granted || granted->level == 0) return 0;
  int level = granted->level;
  for (const Loan<MapObject>& other : fightDefMapLoad->GetMapObjectListByObjectType(ruin.objectType)) {
    if (!other->Data()->IsRuins()) level = other->Data()->basicTableData->level;
  }
  return ruin.id + level;
}

/// Gives the building that takes its place, if any does.
Loan<MapObject> Replace(const Loan<MapObject>& ruin) {
  // Kept before the ruin is removed, because its numbers are still needed for the new building.
  // The anchor below is read early for the same reason.
  const Ref<MapObjectGameData> old = ruin->Data();
  if (old->IsOfType(ObjectKind::RUIN_NON_DEFENSIVE_BUILDING)) {
    PoolMgr_ClearRuinEffect.Get()->PlayClearRuinEffect(ruin);
    RemoveOneMapObject(ruin);
    return nullptr;
  }
  const int id = BuildingIdFor(*old->basicTableData);
  // The ruin is left standing here. The caller gets null, just as for a cleared obstacle, so null
  // does not tell that the object is gone.
  if (id == 0) return nullptr;

  const Point anchor = ruin->StaticPos();
  RemoveOneMapObject(ruin);
  const Loan<MapObject> building = AddOneMapObject_Ground(anchor, id);
  MapObjectGameData& data = *building->Data();
  // A site bought since the login has the server's number only in `fixedOutPutOnlyId`.
  data.fixedOutPutOnlyId = old->fixedOutPutOnlyId != 0 ? old->fixedOutPutOnlyId : old->onlyID;
  if (data.CanFixOut()) {
    // The building starts with a full charge time ahead of it, set before the timer is started.
    data.SetFixedOutPutRemainTime(data.fixedOutPutData->chargeTime);
    data.StartFixedOutPutTurnOnTheTimer();
  }
  building->ShowBeLevelUp(data.basicTableData->level - 1);
  SoundMgr::PlayGameVioce(Sounds::kRepair);
  return building;
}

void Receive(const data::RewardData& reward, Vec3 position) {
  // The copy without materials and blind boxes serves just the new-object display. The full reward
  // is what gets booked and animated.
  data::RewardData objects = reward;
  objects.clear_materialmap();
  objects.clear_blindbox();
  ComUtil::ShowGainNewObjectUI(objects, {}, true);
  ComUtil::ReceiveServerReward(reward);
  const bool hasDiamonds = reward.materialmap().contains(data::VariableDiamond);
  SoundMgr::PlayGameVioce(hasDiamonds ? Sounds::kDiamondReward : Sounds::kGoldReward);
  AnimMgr::AddRewardDataAnimation(reward, position);
}

void OnRepaired(const RuinParam& param, const network::RepairRuinsResponse& reply) {
  // Listeners run before the server's number is stored, so they still see the number taken over
  // from the ruin.
  Event_RepairRuinsFinish.Raise(param);
  if (param.repairMapObject) param.repairMapObject->Data()->fixedOutPutOnlyId = reply.onlyid();
  if (reply.has_reward()) Receive(reply.reward(), param.postion);
  TaskMgr::UpdateTask(TaskType::RepairRuinsCount, 1);
  // What follows belongs to the repair tutorial and is skipped once that section is completed.
  if (NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower)) return;
  NoviceGuideSystem::HideTheGuide(kConfirmRepairStep);
  NoviceGuideSystem::UnlockTheGuide(kRepairedStep);
  GameAnalysisMgr::GameAnalysisMethod(kTutorialRepairEvent, PlayerModel::GameData().Level());
}

bool URequestRepairRuinsCallBack(const RuinParam& param, int code, const network::RepairRuinsResponse& reply) {
  // Cleared before the code is looked at, so that a refused repair does not leave the flag set.
  ruinsServerRepairing = false;
  if (code == network::StatusSuccess) OnRepaired(param, reply);
  return code == network::StatusSuccess;
}

void Server_RequestRepairRuins(const network::RepairRuinsEvent& event, const RuinParam& param) {
  if (!ComUtil::CanSendToServerForDefensive()) return;
  ruinsServerRepairing = true;
  // `param` is captured by value: the caller passes a temporary that is gone when the reply
  // arrives.
  const auto onReply = [param](int code, const network::RepairRuinsResponse& reply) {
    return URequestRepairRuinsCallBack(param, code, reply);
  };
  GameMgr::GameNetMgr().Send(cmd::RepairRuins, event, OnAnyReply<network::RepairRuinsResponse>(onReply), "修复物体");
}

}  // namespace

Loan<MapObject> GetRuinsEntity(int id, int x, int y) {
  for (const Loan<MapObject>& ruin : ruinsEntityList.All()) {
    if (ruin->Data()->Id() == id && ruin->StaticPos() == Point{x, y} && ruin->IsPurified()) return ruin;
  }
  return nullptr;
}

void RepairRuins(Loan<MapObject> ruin, int costDiamond, bool sendToserver) {
  if (!ruin || !ruinsEntityList.Contains(ruin) || !GameMgr::GameNetMgr().IsConnected()) return;
  const Ref<const MapObjectTableData> row = ruin->Data()->basicTableData;
  if (costDiamond != 0) {
    GameAnalysisMgr::GameAnalysisMethod(kDiamondRepairEvent, Format("{0} costDiamond:{1}", row->id, costDiamond));
  } else {
    GameAnalysisMgr::GameAnalysisMethod(kRepairEvent, row->id);
  }
  const auto currentTapData = TableDataMgr::GetSingleTapEventTableData(row->id);
  // Accepts 1 for objects, 2 for supplies and 3 for both. Any other value leaves the ruin
  // untouched.
  if (currentTapData->outputType < kGivesObjects || currentTapData->outputType > (kGivesObjects | kGivesSupplies))
    return;

  // The request, the loot and the position are all taken from the ruin before Replace removes it.
  network::RepairRuinsEvent event = Server_RepairRuinsAddSelf(*ruin, *currentTapData, costDiamond);
  RollOutput(event, *currentTapData, row->objectType);
  const Vec3 position = ruin->GetNode().Position();
  const Loan<MapObject> building = Replace(ruin);
  // Without `sendToserver` the map still changes, but no request goes out.
  if (sendToserver) Server_RequestRepairRuins(event, {building, position});
}

void RepairRuinsAllWall() {
  bool isFirst = true;
  for (const Loan<MapObject>& ruin : ruinsEntityList.All()) {
    if (ruin->Data()->IsOfType(ObjectKind::WALL_TYPE) && ruin->IsPurified())
      RepairRuins(ruin, 0, std::exchange(isFirst, false));
  }
  // The walls are refreshed together after the loop rather than once per repaired wall.
  TimerMgr::StartOneTimerWithSecond(kWallRefreshDelay, ShowWallPerformance, true);
}

}  // namespace MapMgr
