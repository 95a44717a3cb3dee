/*
 * Runs one timed harvest at a time, made of a timer, the list of marked objects and an outline on
 * each. Start begins with Stop, so a new harvest replaces the old one. For a change of map, saving
 * turns the marks into ids and keeps the remaining seconds, and restoring looks the objects up and
 * marks them again.
 */
#include "game/creatures/centralized_harvest.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/effects/centralized_harvest_outline.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

// The id tells the kind and onlyId the single object; the lookup after a change of map needs both.
struct SavedObject {
  int id;
  int onlyId;
};

int harvestTimer = 0;
/// 0 while nothing is saved.
float centrallyCollectedRemainTime = 0;
std::vector<SavedObject> centrallyCollectedData;

void SetCentralizedHarvestOutline(const Loan<MapObject>& target) {
  target->centralizedOutline = centrallyHarvestOutlinePool.Get();
  target->centralizedOutline->GetNode().SetLocalScale(1);
  // The outline gets the timer's number, so Start has to run before anything is marked.
  target->centralizedOutline->Refresh(target, harvestTimer);
}

void Mark(const Loan<MapObject>& target) {
  SetCentralizedHarvestOutline(target);
  CentrallyCollectedMapObject.push_back(target);
}

std::string MarkedNames(std::string_view ending) {
  std::string names;
  for (const Loan<MapObject>& marked : CentrallyCollectedMapObject)
    names.append(marked->MapObjectName()).append(ending);
  return names;
}

void Stop() {
  TimerMgr::CloseIfOpen(harvestTimer);
  centrallyHarvestOutlinePool.RecycleAll();
  CentrallyCollectedMapObject.clear();
}

void LogMarkedKind(std::string_view pattern) {
  // Objects may have gone since they were marked, and the front of the list is dereferenced below.
  std::erase(CentrallyCollectedMapObject, nullptr);
  if (!CentrallyCollectedMapObject.empty())
    Debug::LogFormat(pattern, CentrallyCollectedMapObject.front()->Data()->Id());
}

void CentralizedHarvestTimerEndHandler() {
  LogMarkedKind("集中采集{0}时间结束");
  // The log needs the list that Stop clears, so it comes before. The event comes after, so its
  // listeners find the harvest already ended.
  Stop();
  Event_OnCentralizedHarvestTimeEnd.Raise();
}

void Start(float seconds) {
  Stop();
  harvestTimer = TimerMgr::StartOneTimerWithSecond(seconds, CentralizedHarvestTimerEndHandler, true);
}

}  // namespace

int CentrallyCollectedTimer() { return harvestTimer; }

void CollectMapObjectCentrally(Loan<MapObject> mapObject) {
  Start(CentralizedHarvest_Time);
  std::ranges::for_each(GetMapObjectListForUnlockId(mapObject->Data()->Id()), Mark);
  Debug::LogFormat("开始集中采集：{0}，总计{1}秒", MarkedNames("；"), CentralizedHarvest_Time);
}

void CancleCentrallyCollect() {
  LogMarkedKind("取消集中采集{0}");
  Stop();
}

void LeaveCentralizedHarvest(const Loan<MapObject>& mapObject) {
  // An object that was not marked changes nothing. When the last marked one leaves, the harvest
  // stops early and no event is raised.
  if (std::erase(CentrallyCollectedMapObject, mapObject) == 0) return;
  centrallyHarvestOutlinePool.RecycleOne(std::exchange(mapObject->centralizedOutline, {}));
  if (CentrallyCollectedMapObject.empty()) Stop();
}

void SaveCentralizedHarvest() {
  // Without a running harvest, what was saved earlier stays as it is.
  if (TimerMgr::GetTimerStatus(harvestTimer) == TimerStatus::Closed) return;
  centrallyCollectedRemainTime = TimerMgr::GetRemainTimeToSecond(harvestTimer);
  for (const Loan<MapObject>& marked : CentrallyCollectedMapObject) {
    if (marked) centrallyCollectedData.push_back({marked->Data()->Id(), marked->Data()->onlyID});
  }
  Stop();
}

void RestoreCentralizedHarvest() {
  // Takes the saved state and empties it in one go, so a second call cannot resume the same
  // harvest. One saved after 200 of its 600 seconds goes on for 400.
  const float seconds = std::exchange(centrallyCollectedRemainTime, 0);
  const std::vector<SavedObject> saved = std::exchange(centrallyCollectedData, {});
  if (seconds <= 0) return Stop();  // ends what was marked in a chapter
  Start(seconds);
  for (const auto [id, onlyId] : saved) {
    // Objects that can no longer be found are left out.
    if (const Loan<MapObject> target = GetMapObjectByIdAndOnlyId(id, onlyId)) Mark(target);
  }
  Debug::LogFormat("切换场景时继续上一次集中采集状态,剩余时间：{0};物品：{1}", seconds, MarkedNames(";\n"));
}

void DropCentralizedHarvest() {
  centrallyCollectedRemainTime = 0;
  centrallyCollectedData.clear();
  Stop();
}

}  // namespace MapMgr
