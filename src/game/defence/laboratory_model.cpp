/*
 * Keeps the current row of each researchable kind of building and runs the single research on a
 * local timer. Loading fills the kinds from the table, then the rows from the player's buildings,
 * then resumes a stored research. A start or a skip is sent to the server, and the supplies change
 * only when it accepts. Both the timer's end and an accepted skip finish through the same routine,
 * which records the new row and updates the map if it can. One flag shared by both requests keeps
 * a second from going out before the first is answered.
 */
#include "game/defence/laboratory_model.h"

#include "base/debug.h"
#include "base/format.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/supplies.h"
#include "game/defence/building_upgrades.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/ruins.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_records.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "network.pb.h"
#include "tables/table_data_mgr.h"

namespace LaboratoryModel {
namespace {

constexpr int kResearchEvent = 12201;
constexpr int kDiamondResearchEvent = 12202;

// The keys are fixed by the research table at load. A null row means that the player has no
// building of that kind.
OrderedMap<int, Ref<const MapObjectTableData>> allLaboratoryDic;
int upgradeTimer = 0;
int upgradeType = 0;
int skipCostDiamond = 0;
/// When the skip was priced, and when the research ends; in seconds.
std::int64_t skipTimeStampB = 0;
std::int64_t skipTimeStampE = 0;
/// A start or a finish waits for its reply.
bool startUpgrade = false;

// The step that leads on from the kind's current level, as steps share their id with the row they
// start from. The kind must have a row.
Ref<const ResearchUpgradeTableData> StepOf(int type) {
  return TableDataMgr::GetSingleResearchUpgradeTableData(CurrentRow(type)->id);
}

void ShowLaboratoryWorking(bool working) {
  const Loan<MapObject> laboratory = MapMgr::LaboratoryMapObject;
  if (!MapMgr::OnDefenceMap() || !laboratory || !laboratory->skeletonAnimation) return;
  laboratory->skeletonAnimation->Loop(working ? MapObject::SkeletonAnimation_Idle2 : MapObject::SkeletonAnimation_Idle);
}

/// Buildings that cannot be replaced now catch up when the map is next shown, or the editor closes.
void CompleteUpgrade() {
  // The type is cleared at once but kept in a local, as the step and the map still need it.
  const int type = std::exchange(upgradeType, 0);
  upgradeTimer = 0;
  // The step is looked up through the current row before Record replaces that row; afterwards the
  // same lookup would give the following step.
  Record(TableDataMgr::GetSingleMapObjectTableData(StepOf(type)->targetId));
  if (MapMgr::OnDefenceMap() && !MapMgr::loadingMap && !EditFormationModel::StartOperation()) {
    MapMgr::RequestUpgradeResourceBuildingEntity(type);
  }
  ShowLaboratoryWorking(false);
}

void UpgradeTimeOver() {
  // Completed first, so that listeners already find the new row and no running research.
  CompleteUpgrade();
  if (MapMgr::OnDefenceMap()) Event_UpgradeTimeOver.Raise();
}

void RunResearch(int type, std::int64_t end) {
  // A research loaded again replaces the old timer; two timers would complete it twice.
  TimerMgr::CloseIfOpen(upgradeTimer);
  // An end at second 1000, seen at second 940, gives a timer of 60 seconds.
  const float seconds = static_cast<float>(end - TimerMgr::TimestampSecond());
  // The server ends an overdue research by its own clock, at the next login at the latest.
  if (seconds <= 0) return Debug::Log("The stored research is overdue; none runs");
  upgradeType = type;
  skipTimeStampE = end;
  upgradeTimer = TimerMgr::StartOneTimerWithSecond(seconds, UpgradeTimeOver, false);
}

// The connection is tested first. Otherwise a call made offline would set the flag with no request
// on its way, and no reply would clear it.
bool BeginRequest() { return GameMgr::GameNetMgr().IsConnected() && !std::exchange(startUpgrade, true); }

ServerCallback EndRequest(Action onSuccess) {
  return OnAnyReply([onSuccess](int code) {
    // Cleared on any reply, a refusal included, and before the success action runs, so the next
    // request can go out.
    startUpgrade = false;
    if (code == network::StatusSuccess) onSuccess();
    return code == network::StatusSuccess;
  });
}

void CatchUp() {
  if (!MapMgr::OnDefenceMap()) return;
  // Makes up for a completion that could not touch the map because it was loading, not shown or
  // being edited.
  MapMgr::CheckUpgradeResourceBuildingEntity();
  if (IsResearching()) ShowLaboratoryWorking(true);
}

void Event_RepairRuinsFinishHandler(const RuinParam& param) {
  // A repaired building may be the first of its kind, which makes that kind researchable.
  if (param.repairMapObject) Record(param.repairMapObject->Data()->basicTableData);
}

void Initialize() {
  MapMgr::Event_RepairRuinsFinish.Add(&Event_RepairRuinsFinishHandler);
  EditFormationModel::Event_EditFinish.Add(&CatchUp);
  EditFormationModel::Event_EeductionPostionFinish.Add(&CatchUp);
  MapMgr::Event_OnMapLoadingProcessFinished.Add(&CatchUp);
}

// Also the first step of a load, so that no timer or row of the previous data survives.
void Reset() {
  startUpgrade = false;
  TimerMgr::CloseIfOpen(upgradeTimer);
  upgradeType = 0;
  allLaboratoryDic.clear();
}

void Load(const network::GetLoginDataResponse& login) {
  Reset();
  // The keys must be there before the buildings are recorded, since Record ignores a kind that has
  // no key.
  for (const auto& step : TableDataMgr::GetAllResearchUpgradeTableData())
    allLaboratoryDic.Add(KindOfObject(step->id), nullptr);
  for (const auto& [baseId, mapping] : login.defensive().buildingmapping()) {
    // Row ids are the base id plus the level: base 5000 at level 3 gives row 5003. An id without a
    // row yields none, which Record skips.
    Record(TableDataMgr::TryGetSingleMapObjectTableData(baseId + mapping.currentlevel()));
  }
  const data::ResearchUpgrade& research = login.defensive().researchupgrade();
  const int type = KindOfObject(research.id());
  // A stored research is resumed only if its kind has a building and the server has not marked it
  // finished.
  if (CurrentRow(type) && !research.finish()) RunResearch(type, research.upgradetime());
}

}  // namespace

const OrderedMap<int, Ref<const MapObjectTableData>>& AllLaboratoryDic() { return allLaboratoryDic; }

Ref<const MapObjectTableData> CurrentRow(int type) { return allLaboratoryDic.ValueOr(type); }

void Record(const Ref<const MapObjectTableData>& row) {
  if (row && allLaboratoryDic.contains(row->objectType)) allLaboratoryDic[row->objectType] = row;
}

int UpgradeTimer() { return upgradeTimer; }

bool IsResearching() { return TimerMgr::GetTimerStatus(upgradeTimer) != TimerStatus::Closed; }

int UpgradeType() { return upgradeType; }

void Server_ResearchRoomUpgradeEvent(int type, int costDiamond) {
  // BeginRequest comes last because it sets the flag; a later refusal would leave that set with no
  // reply to clear it. The kind must still have a next step.
  if (IsResearching() || !CurrentRow(type) || !BeginRequest()) return;
  const auto step = StepOf(type);
  const int now = TimerMgr::TimestampSecond();
  // A copy, as its count may change below and the table's own row must not.
  Article price = *step->consumeResource;
  if (costDiamond > 0) {
    // With a price of 500, 320 in stock and 18 diamonds, the request spends 320 of the resource
    // and the 18 diamonds.
    price.count = ComUtil::GetSuppliesValue(static_cast<data::Variable>(price.id));
    GameAnalysisMgr::GameAnalysisMethod(kDiamondResearchEvent, Format("{0}_{1}", step->id, costDiamond));
  } else {
    GameAnalysisMgr::GameAnalysisMethod(kResearchEvent, step->id);
  }

  network::ResearchRoomUpgradeEvent event;
  event.set_id(step->id);
  event.mutable_researchtime()->set_begin(now);
  event.mutable_researchtime()->set_end(now + step->researchTime);
  *event.mutable_spend() = ToMaterial(price);
  event.set_diamond(costDiamond);
  RunResearch(type, now + step->researchTime);

  ComUtil::ShowLinkServerUI();
  const auto onStarted = [price, costDiamond] {
    ComUtil::HideLinkServerUI();
    ComUtil::ModifySupplies(price.id, -price.count);
    if (costDiamond > 0) ComUtil::ModifySupplies(data::VariableDiamond, -costDiamond);
    ShowLaboratoryWorking(true);
    Event_StartUpgrade.Raise();
  };
  GameMgr::GameNetMgr().Send(cmd::ResearchRoomUpgrade, event,
                             EndRequest(onStarted).OnError([](int) { ComUtil::HideLinkServerUI(); }), "研究室升级");
}

int PriceSkip() {
  skipTimeStampB = TimerMgr::TimestampSecond();
  // Part seconds are dropped, but at least one second is charged: 59.7 left is priced as 59, and
  // 0.4 as 1. The moment of pricing is kept above, so the request reports the same span that the
  // price was made for.
  return skipCostDiamond =
             ComUtil::GetDiamondCountByTime(std::max(std::floor(TimerMgr::GetRemainTimeToSecond(upgradeTimer)), 1.f));
}

void Server_JumpResearchUpgrade() {
  if (!IsResearching() || !BeginRequest()) return;
  network::JumpResearchUpgradeEvent event;
  // Names the row that the research leads to, whereas a start names the step itself.
  event.set_id(StepOf(upgradeType)->targetId);
  event.mutable_researchtime()->set_begin(skipTimeStampB);
  event.mutable_researchtime()->set_end(skipTimeStampE);
  *event.mutable_spend() = ToMaterial({data::VariableDiamond, skipCostDiamond});
  // Closed before sending, so that the timer cannot run out and complete the same research while
  // the reply is awaited.
  TimerMgr::Close(upgradeTimer);

  // The price is moved into the callback, so the amount deducted is the one that was sent, and it
  // cannot be used for a second skip.
  const auto onFinished = [price = std::exchange(skipCostDiamond, 0)] {
    ComUtil::ModifySupplies(data::VariableDiamond, -price);
    CompleteUpgrade();
    Event_SkipUpgrade.Raise();
  };
  GameMgr::GameNetMgr().Send(cmd::JumpResearchUpgrade, event, EndRequest(onFinished), "研究室跳过升级时间");
}

}  // namespace LaboratoryModel

void RegisterLaboratoryModel() {
  using namespace LaboratoryModel;
  ModelMgr::RegisterModel({.Initialize = Initialize, .LoadGameDataFromServer = Load});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = Load});
  // Stops the timer at logout, so that a research of one account does not end in the session of
  // the next.
  ModelMgr::RegisterLogout({.Logout = Reset});
}
