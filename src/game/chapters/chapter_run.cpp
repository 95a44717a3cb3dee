// The life of a merge chapter's run: its states, its goal, its stores and its tasks.
#include "base/debug.h"
#include "engine/scene/time.h"
#include "framework/routine_util.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_requests.h"
#include "game/chapters/chapter_task_helper.h"
#include "game/chapters/screens/chapter_general_reward_ui_ctrl.h"
#include "game/chapters/screens/chapter_general_scene_ui_ctrl.h"
#include "game/chapters/screens/chapter_win_screens.h"
#include "game/chapters/win_celebration.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_stores.h"
#include "game/map/view/map_object.h"

namespace ChapterModel {
namespace {

ChapterType currentType = ChapterType::General;
// Code here compares states by their order in the enum: everything past `Pause` counts as ended. A
// new state has to be placed with that in mind.
ChapterState state = ChapterState::None;
/// Set some seconds before the state is `Win`.
bool goalReached = false;
/// The run was won already when it was resumed.
bool isImproperWin = false;
// Counts towards the limit for one run. It is restored from the server's data on load and set to 0
// when a run is entered or closed.
int getGoldCount = 0;
// Empty until the first InitMapData. It is kept after the run is closed, so it may still belong to
// the chapter before.
Ref<MapStores> stores;
ChapterTaskHelper taskHelper;

/// Forgets what one store of the run holds and drops its table.
template <typename Store>
void DropStore(Store MapStores::* store) {
  // Before any chapter has been entered there is nothing to drop.
  if (!stores) return;
  Store& helper = (*stores).*store;
  helper.Clear();
  helper.Table().Drop();
}

void RecordFinishedTasks() {
  std::vector<int>& completed = CurChapterData()->taskProgress;
  for (const Ref<TaskData>& task : FinishedTasks()) {
    // Tasks completed in earlier runs are in the list already, and this function runs twice for
    // one win, so each id must be checked before it is added.
    if (std::ranges::count(completed, task->id) == 0) completed.push_back(task->id);
  }
}

void ShowSettlement() {
  // Set first, so that goal objects made while the settlement screen is open are no longer
  // counted. The state itself turns to `Win` only when that screen calls back.
  goalReached = true;
  RecordFinishedTasks();
  UIMgr::ShowUI<ChapterSettlementUICtrl>([] { SetState(ChapterState::Win); });
}

void ReachGoal() {
  Debug::Log("ChapterModel ------->>>>>>游戏胜利了!");
  ShowSettlement();
}

bool IsWonAlready(const ChapterModel_Data& chapter) {
  const LevelTableData& row = *chapter.data;
  // Without the first test, a chapter with needCount 0 would count as won at progress 0.
  if (row.needCount >= 1 && chapter.progress >= row.needCount) return true;
  const auto* goals = MapMgr::GroundEntityMapObjectDict().Find(row.finishCondition);
  // Goal objects standing on the map can win too: with needCount 3 and a progress of 1, three of
  // them are enough. At least one must be there, even if needCount is 0.
  return goals && !goals->empty() && std::ssize(*goals) >= row.needCount;
}

void ChapterStateChanged_CountDown() {
  if (currentType != ChapterType::General) return;
  isImproperWin = IsWonAlready(*CurChapterData());
  // The run never gets to `Running` in this case; the settlement screen's callback leads straight
  // to `Win`.
  if (isImproperWin) return ShowSettlement();
  UIMgr::ShowUI<ChapterGeneralSceneUICtrl>();
  SetState(ChapterState::Running);
}

// Undoes Pause, but also runs when a run first starts, so it must do no harm without a pause
// before it.
void Continue() {
  Debug::Log("ChapterModel ------->>>>>>游戏继续啦");
  TimerMgr::Continue();
  Time::SetScale(1);
  MapMgr::AutoSaveAndStatusMachineOpen();
}

void Pause() {
  Debug::Log("ChapterModel ------->>>>>>游戏暂停啦");
  Time::SetScale(0);
  TimerMgr::Pause();
  MapMgr::AutoSaveAndStatusMachineOff();
}

void ShowFirstRewardUI(ChapterModel_Data& chapter) {
  chapter.passCount = 1;
  // The run is over, so its progress and its mark as resumable go; the unlocks below work on the
  // records in memory.
  chapter.progress = chapter.isCache = 0;
  const auto& unlocks = chapter.data->unlockLevelList;
  // The list holds (kind, id) pairs, and an odd last entry is ignored. From {1, 5, 2, 1003},
  // chapter 5 is unlocked and the second pair is only logged.
  for (size_t i = 0; i + 1 < unlocks.size(); i += 2) {
    if (unlocks[i] != kMergeChapterKind) {
      Debug::Log("解锁PVE关卡");
    } else if (const auto next = ChapterDataCache().ValueOr(unlocks[i + 1])) {
      next->isUnlock = 1;
    }
  }
  // The first-pass screen is opened by the reply to this request, which also has the records
  // updated.
  SendFirstPassChapterEvent(chapter.id);
}

void ChapterWin() {
  if (currentType != ChapterType::General) return;
  const Ref<ChapterModel_Data> chapter = CurChapterData();
  RecordFinishedTasks();  // the winning move may have completed more while the stars were shown
  // A run that was already won when resumed is celebrated without the growth of its land. The
  // callback holds its own Ref, so the record outlives this function.
  RoutineUtil::DoRoutine(CelebrateWin(isImproperWin ? "" : std::string(chapter->data->passLandGrowth)), [chapter] {
    if (IsCelebrating()) chapter->IsFirst() ? ShowFirstRewardUI(*chapter) : ShowChapterRewardUI();
  });
  UpdateChapterDataCacheAllValues();
}

}  // namespace

ChapterType CurrentType() { return currentType; }
void SetCurrentType(ChapterType type) { currentType = type; }
ChapterState State() { return state; }

// CountDown usually calls back into this function with `Running`. The inner call raises the event,
// and then the outer one raises it again, so listeners hear it twice and see `Running` both times.
// They should read State() and bear repeats.
void SetState(ChapterState next) {
  state = next;
  if (next == ChapterState::Enter) goalReached = false;
  if (next == ChapterState::CountDown) ChapterStateChanged_CountDown();
  if (next == ChapterState::Running) Continue();
  if (next == ChapterState::Pause) Pause();
  if (next == ChapterState::Win) ChapterWin();
  Event_ChapterStateChange.Raise();
}

Ref<MapStores> Stores() { return stores; }

void InitMapData() {
  // Has to come first, as the four steps below dereference `stores` without a test. The chapter's
  // level row must exist.
  stores = MakeRef<MapStores>(MapStores::OfChapter(GameMgr::MapIndex(), std::string(CurLevelRow()->fileName)));
  InitMapGridData();
  InitMonsterData();
  InitTrophyBallData();
  InitStoredFloatingBallData();
}

void InitMapGridData() {
  // The saved rows must be read after the template, so that they replace its cells and not the
  // other way round. The table is written last, from the merged result.
  stores->map.SetGridMapDatasCache();
  stores->map.AnalyzeLocalDBGridMapDatasByChapter();
  stores->map.UpdateGridMapAllValues();
}

void InitMonsterData() {
  stores->monster.AnalyzeLocalDBData(nullptr);
  stores->monster.UpdateAllValues();
}

void InitTrophyBallData() {
  stores->trophyBall.AnalyzeLocalDBData(nullptr);
  stores->trophyBall.UpdateAllValues();
}

void InitStoredFloatingBallData() {
  stores->storedFloating.AnalyzeLocalDBData(nullptr);
  stores->storedFloating.UpdateAllValues();
}

void SetChapterCache(const CellArray<Ref<MapGrid>>& grids) { stores->map.SetGridMapCache(grids); }
void SetMonsterCache(const MapObjectDict& shown) { stores->monster.SetDataToCache(shown); }
void SetTrophyBallCache(const MapObjectDict& shown) { stores->trophyBall.SetDataToCache(shown); }
void SetStoredFloatingCache(const MapObjectDict& shown) { stores->storedFloating.SetDataToCache(shown); }

void MarkCurChapterCached() {
  CurChapterData()->isCache = 1;
  UpdateChapterDataCacheAllValues();
}

void SaveChapterData() {
  if (const auto chapter = CurChapterData()) {
    // Only what belongs to the run is reset; passCount and the completed tasks last beyond it.
    chapter->progress = chapter->isCache = chapter->timer = chapter->addTimeCount = 0;
  }
  UpdateChapterDataCacheAllValues();
  getGoldCount = 0;
  ClearShopBuyCounts();
  // Raised while the stores are still filled, so listeners can read the map before it is cleared
  // or dropped.
  Event_ExitChapter.Raise();
  // A manual reconnection, or a run that has not ended, clears only memory and leaves the tables
  // for later. `Win` and `Lose` go on to the deletion.
  if (GameMgr::LaunchType() == LaunchTypeEnum::ManualReconnection || state < ChapterState::Win) {
    return ClearChapterTable();
  }
  DeleteChapterGridTable();
  DeleteChapterMonsterTable();
  DeleteChapterTrophyBallTable();
  DeleteChapterStoredFloatingTable();
  TaskClear();
}

void ClearChapterTable() {
  if (stores) stores->Clear();
}

void DeleteChapterGridTable() { DropStore(&MapStores::map); }
void DeleteChapterMonsterTable() { DropStore(&MapStores::monster); }
void DeleteChapterTrophyBallTable() { DropStore(&MapStores::trophyBall); }
void DeleteChapterStoredFloatingTable() { DropStore(&MapStores::storedFloating); }

// Works from the id through temporary stores, so it does not depend on which chapter was entered
// last; what `stores` holds in memory stays.
void DeleteAppointChapterTable(int chapterId) { MapStores::OfChapter(chapterId, "").DropTables(); }

void CheckChapterWin(Loan<MapObject> mapObject) {
  // Objects that appear while the map is being cleared or in another scene say nothing about this
  // run's goal.
  if (!mapObject || MapMgr::clearingMap || GameMgr::GetGameState() != GameState::ChapterScene) return;
  const Ref<ChapterModel_Data> chapter = CurChapterData();
  // goalReached covers the seconds in which the goal is met but the state is not yet `Win`.
  if (goalReached || state > ChapterState::Pause || !chapter) return;
  if (mapObject->Data()->Id() != chapter->data->finishCondition) return;
  // Counts objects made, not objects present, so a goal object that later disappears still counts.
  // With needCount 3, the third one made ends the run.
  ++chapter->progress;
  UpdateChapterDataCacheAllValues();
  if (chapter->progress >= chapter->data->needCount) ReachGoal();
}

void ShowChapterRewardUI() { UIMgr::ShowUI<ChapterGeneralRewardUICtrl>(); }

void DebugChapterWin() {
  const Ref<ChapterModel_Data> chapter = CurChapterData();
  if (!chapter || goalReached) return;
  // Fills the count up and then takes the same way as a real win; a second call is stopped by
  // goalReached.
  chapter->progress = chapter->data->needCount;
  ReachGoal();
}

// The remainder can be negative, because AddGoldLimitValue does not cap: with a limit of 100 and
// 120 gained it is -20.
bool GetGoldLimitReach() { return GetGoldLimitRemainingValue() <= 0; }
int GetGoldLimitRemainingValue() { return ConstValue(GameConst::kChapterGoldLimit) - getGoldCount; }
// Only the count is read, so the caller must make sure that the article is gold.
void AddGoldLimitValue(Article gold) { getGoldCount += gold.count; }
void SetGoldGained(int gold) { getGoldCount = gold; }

int AddTimeValue() { return ConstValue(GameConst::kChapterTimeSeconds); }

int AddTimeInitDiamondCont() { return ConstValue(GameConst::kChapterTimePrice); }
int AddTimeMaxDiamondCont() { return ConstValue(GameConst::kChapterTimePriceCap); }

int BuyTimeDiamondCost() {
  // The price rises by the first price with each purchase, up to the cap: with 10 and a cap of 25,
  // the purchases cost 10, 20, 25 and 25. Needs a current chapter.
  return std::min(AddTimeMaxDiamondCont(), AddTimeInitDiamondCont() * (CurChapterData()->addTimeCount + 1));
}

OrderedMap<int, Ref<TaskData>>& TaskDataDict() { return taskHelper.taskDataDict; }

std::vector<Ref<TaskData>> FinishedTasks() {
  std::vector<Ref<TaskData>> tasks = TaskDataDict().Values();
  // Tasks in any other state are left out, and erasing from the copy leaves the dictionary whole.
  std::erase_if(tasks, [](const Ref<TaskData>& task) { return task->RecieveState() != TaskState::CanRecieve; });
  return tasks;
}

void TaskDataInit() { taskHelper.TaskDataInit_Normal(*CurChapterData()); }
void TaskSave() { taskHelper.TaskSave(); }
// Needs no current chapter, unlike TaskDataInit, so it can run before the next one is entered.
void TaskClear() { ChapterTaskHelper::ClearTaskData(); }
void RefreshTaskProgress() { taskHelper.RefreshTaskProgress(); }

void UpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count) {
  taskHelper.BaseUpdateTask(type, tableData, count);
}

void RefreshTask(Loan<MapObject> mapObject) {
  const int key = mapObject->Data()->Id();
  const Ref<TaskData> task = TaskDataDict().ValueOr(key);
  // The object's id doubles as the task's key, so objects that give no task find nothing, and one
  // whose land is not yet cured raises nothing.
  if (task && mapObject->IsPurified()) Event_UpdateTaskProgress.Raise(key, task);
}

}  // namespace ChapterModel
