// The player's merge chapters and fight levels, and the run of the merge chapter that is being played.
// More of `ChapterModel` is in chapter_requests.h and glory_chapters.h.
#pragma once

#include <map>

#include "base/event.h"
#include "base/geometry.h"
#include "base/handle.h"
#include "base/ordered_map.h"
#include "game/chapters/chapter_records.h"
#include "game/map/model/map_fwd.h"
#include "tables/article.h"

class MapObject;
class TaskData;
enum class TaskType;
struct MapObjectTableData;
struct MapStores;

enum class ChapterType { General = 1 };

/// A run is in play up to `Pause`. The state stays when the chapter is left.
enum class ChapterState { None, Enter, CountDown, Running, Pause, Win, Lose };

namespace ChapterModel {

// The records: chapter_model.cpp

inline Event<> Event_UnlockAllChapter;
inline Event<> Event_StarCountChange;

const OrderedMap<int, Ref<ChapterModel_Data>>& ChapterDataCache();
/// The chapters that the selection lists.
std::vector<Ref<ChapterModel_Data>> NormalChapterList();
/// The record and the level row of the current map; empty outside a chapter.
Ref<ChapterModel_Data> CurChapterData();
Ref<const LevelTableData> CurLevelRow();
/// Where the camera looks first in the current merge chapter; the origin elsewhere.
Vec2 ChapterCameraPos();
/// The last chapter that is unlocked and within the player's level, and the last one passed; 0 for none.
int StartChapterIndex();
int MaxChapterIndex();
void UpdateChapterDataCacheAllValues();

/// The chapter that the server says the player is in; 0 for none.
int ServerCurrentChapterIndex();
void SetServerCurrentChapterIndex(int index);
/// The record of that chapter, if its run was found stored at the login.
Ref<ChapterModel_Data> HaveCache();
void ClearHaveCache();
/// How often each Shop row had been bought in that run, as of the login.
const std::map<int, int>& CurShopBuyCountDict();
void ClearShopBuyCounts();

/// The fight levels that the selection lists.
std::vector<Ref<ChapterModel_PVEData>> PveChapterList();
/// Empty for an unknown id.
Ref<ChapterModel_PVEData> GetPveChapterData(int id);
Ref<ChapterModel_PVEData> CurPveChapterData();
/// The number of the last fight level that has a star; 0 for none.
int MaxPveChapterIndex();
bool AllGuideChapterCompleted();
/// The server has accepted the result of a fight level.
void FinishBattleChapter(const network::ReportFightLevelResultEvent& result);

/// Earned and obtainable, over the chapters and the fight levels.
int StarCount();
int StarTotalCount();

// The run: chapter_run.cpp

/// After every `SetState`.
inline Event<> Event_ChapterStateChange;
/// The run has been closed.
inline Event<> Event_ExitChapter;

ChapterType CurrentType();
void SetCurrentType(ChapterType type);
ChapterState State();
void SetState(ChapterState state);

/// The cells and objects of the chapter that was entered last.
Ref<MapStores> Stores();
/// Makes them for the chapter that is entered, and prepares the cells, the creatures, the trophy balls and the
/// stored floating objects in this order.
void InitMapData();
/// The template, then the rows of a run that was left half-way; the table is rewritten, or made from the template.
void InitMapGridData();
/// The rows of a run that was left half-way; the table is rewritten, or made empty.
void InitMonsterData();
void InitTrophyBallData();
void InitStoredFloatingBallData();
/// Store the loader's shown cells and objects back, and rewrite their tables.
void SetChapterCache(const CellArray<Ref<MapGrid>>& grids);
void SetMonsterCache(const MapObjectDict& shown);
void SetTrophyBallCache(const MapObjectDict& shown);
void SetStoredFloatingCache(const MapObjectDict& shown);
/// Notes that the current chapter has a run to resume.
void MarkCurChapterCached();
/// Closes the run. If it has ended, its stored map and tasks go.
void SaveChapterData();
/// The stores forget what they read of their tables; the tables stay.
void ClearChapterTable();
/// Each drops its table of the current chapter, and forgets what it held.
void DeleteChapterGridTable();
void DeleteChapterMonsterTable();
void DeleteChapterTrophyBallTable();
void DeleteChapterStoredFloatingTable();
void DeleteAppointChapterTable(int chapterId);

/// Counts an object that has been made during play.
void CheckChapterWin(Loan<MapObject> mapObject);
void ShowChapterRewardUI();
void DebugChapterWin();

/// The gold that one run may give is limited.
bool GetGoldLimitReach();
int GetGoldLimitRemainingValue();
void AddGoldLimitValue(Article gold);
void SetGoldGained(int gold);

/// Seconds. No merge chapter has a time limit.
constexpr int MaxTime() { return 0; }
/// The seconds that a purchase of time adds, and the diamonds that the next one costs.
int AddTimeValue();
int BuyTimeDiamondCost();
/// The price of the first purchase of time, and the most that one may cost.
int AddTimeInitDiamondCont();
int AddTimeMaxDiamondCont();

// The run's tasks: chapter_run.cpp

/// With the task's key.
inline Event<int, Ref<TaskData>> Event_UpdateTaskProgress;

/// Each is filed under the id of the character who gives it.
OrderedMap<int, Ref<TaskData>>& TaskDataDict();
/// The tasks that have been completed in this run.
std::vector<Ref<TaskData>> FinishedTasks();
void TaskDataInit();
void TaskSave();
void TaskClear();
void UpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count);
void RefreshTaskProgress();
/// The land under the object has been cured.
void RefreshTask(Loan<MapObject> mapObject);

}  // namespace ChapterModel
