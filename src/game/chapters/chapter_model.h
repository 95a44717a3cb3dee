// The player's chapters, and the one that is being played.
#pragma once

#include "base/event.h"
#include "base/handle.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "network.pb.h"
#include "tables/article.h"

class TaskData;
enum class TaskType;
struct MapObjectTableData;

enum class ChapterType { General = 1 };

struct MapStores;

enum class ChapterState { None, Enter, CountDown, Running, Pause, Win, Lose };

/// A chapter's record.
struct ChapterData {
  int levelType = 0;
  int progress = 0;  ///< Towards the goal.
};

struct LevelTableData;

class MapObject;

/// A fight level's record.
struct ChapterModel_PVEData {
  bool GuideChapter() const;
  /// What earlier attempts have left in the mines, and whether one of them has taken the base camp.
  int RemainGold() const;
  bool CampDestroyed() const;

  int chapterId = 0;
};

namespace ChapterModel {

/// The running chapter's tasks; those of its creatures are filed under the creature's id.
OrderedMap<int, Ref<TaskData>>& TaskDataDict();
/// With the key in that dictionary.
inline Event<int, Ref<TaskData>> Event_UpdateTaskProgress;

void UpdateTask(TaskType type, const Ref<const MapObjectTableData>& tableData, int count);
inline Event<> Event_ChapterStateChange;
Ref<ChapterData> CurChapterData();
/// The highest fight level reached.
int MaxPveChapterIndex();
ChapterType CurrentType();

/// The cells and objects of the running chapter; empty outside one.
Ref<MapStores> Stores();

ChapterState State();
void SetCurrentType(ChapterType type);
/// The chapter that the server says the player is in; 0 for none.
int ServerCurrentChapterIndex();
void SetServerCurrentChapterIndex(int index);
/// The record of that chapter, if its run was found stored at the login.
Ref<ChapterData> HaveCache();
void ClearHaveCache();
void UpdateChapterDataCacheAllValues();
void TaskSave();
void TaskClear();

void SetState(ChapterState state);
/// The level row of the running chapter.
Ref<const LevelTableData> CurLevelRow();
/// Sets `isCache` in the record of the running chapter.
void MarkCurChapterCached();
/// Loads its cells, creatures, trophy balls and floating objects into `Stores()`.
void InitMapData();
void TaskDataInit();
void RefreshTaskProgress();

/// The gold that one run may give is limited.
bool GetGoldLimitReach();
int GetGoldLimitRemainingValue();
void AddGoldLimitValue(Article gold);
/// The land under the object has been cured.
void RefreshTask(Loan<MapObject> mapObject);

Ref<ChapterModel_PVEData> CurPveChapterData();
bool AllGuideChapterCompleted();
/// The server has accepted the result of a fight level.
void FinishBattleChapter(const network::ReportFightLevelResultEvent& result);

}  // namespace ChapterModel
