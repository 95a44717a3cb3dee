/*
 * Keeps the player's merge chapter and fight level records in file-level state and answers
 * questions about them. Load fills that state from the server's data, both at login and after a
 * manual reconnection, so it must replace what an earlier call left. The current map index picks
 * the record that the Cur functions return. A fight result goes in through FinishBattleChapter,
 * which compares the record before and after the change to decide what to announce.
 */
#include "game/chapters/chapter_model.h"

#include "base/format.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/chapters/chapter_db_helper.h"
#include "game/map/manager/object_pools.h"
#include "game/tasks/task_mgr.h"
#include "network.pb.h"
#include "tables/table_data_mgr.h"

namespace ChapterModel {
namespace {

// MaxPveChapterIndex takes the remainder by this, so level id 1010 is shown as number 10.
constexpr int kFightLevelIdBase = 1000;
/// The developer's fight of all assets borrows a level's record.
constexpr int kDebugFightMapIndex = 88888;
constexpr int kDebugFightLevel = 1010;

constexpr int kFirstWinEvent = 12401;
const std::map<int, int> kMilestoneEvents{{1005, 3301}, {1010, 3302}, {1020, 3303}, {1050, 3304}, {1100, 3305}};

ChapterDBHelper chapterDataDB;
OrderedMap<int, Ref<ChapterModel_PVEData>> pveChapterDict;
std::map<int, int> curShopBuyCountDict;
int serverCurrentChapterIndex = 0;

// Without a normal section the helper is loaded with null, and the shop counts and the gold total
// keep the values they had.
void InitChapterData(const data::LevelData& levels) {
  chapterDataDB.Load(levels.has_normal() ? &levels.normal() : nullptr);
  if (!levels.has_normal()) return;
  curShopBuyCountDict = {levels.normal().buymap().begin(), levels.normal().buymap().end()};
  SetGoldGained(levels.normal().curaddcount());
}

// The table decides which levels exist: each row gets a record, and a server item whose id has no
// row is ignored. The records are made anew on each load, so a Ref kept from before does not see
// later results.
void InitPveChapterList(const data::FightLevelData& fights) {
  pveChapterDict.clear();
  for (const auto& row : TableDataMgr::GetAllFightLevelTableData()) {
    const auto item = fights.levelmap().find(row->id);
    pveChapterDict[row->id] =
        MakeRef<ChapterModel_PVEData>(row, item != fights.levelmap().end() ? &item->second : nullptr);
  }
}

void Load(const network::GetLoginDataResponse& serverData) {
  InitChapterData(serverData.level());
  InitPveChapterList(serverData.level().fight());
}

/// The id of the last record that passes the test; 0 if none does.
template <class Record, class Test>
int LastId(const OrderedMap<int, Ref<Record>>& records, Test test) {
  // There is no early exit, because a later match must replace an earlier one: if only records 1
  // and 3 of three pass, the answer is 3. A failing record in between does not stop the search.
  int last = 0;
  for (const auto& [id, record] : records) {
    if (test(*record)) last = id;
  }
  return last;
}

}  // namespace

const OrderedMap<int, Ref<ChapterModel_Data>>& ChapterDataCache() { return chapterDataDB.datasCache; }

std::vector<Ref<ChapterModel_Data>> NormalChapterList() {
  std::vector<Ref<ChapterModel_Data>> chapters = ChapterDataCache().Values();
  // The erase works on a copy of the list, so the cache keeps the chapters that are filtered out.
  // Each record needs its table row here, as `data` is dereferenced untested.
  std::erase_if(chapters, [](const auto& chapter) {
    return chapter->data->levelType != static_cast<int>(ChapterType::General) || !chapter->data->putIn;
  });
  return chapters;
}

Ref<ChapterModel_Data> CurChapterData() { return ChapterDataCache().ValueOr(GameMgr::MapIndex()); }
Ref<const LevelTableData> CurLevelRow() { return TableDataMgr::TryGetSingleLevelTableData(GameMgr::MapIndex()); }

Vec2 ChapterCameraPos() {
  const auto row = CurLevelRow();
  // A row with fewer than two coordinates is treated like a missing row, which keeps both `at`
  // calls in range.
  if (!row || row->cameraPos.size() < 2) return Vec2(0);
  return {row->cameraPos.at(0), row->cameraPos.at(1)};
}

int StartChapterIndex() {
  return LastId(ChapterDataCache(), [](const ChapterModel_Data& chapter) {
    return chapter.IsUnlock() && chapter.data->gamerLevel <= PlayerModel::GameData().Level();
  });
}

int MaxChapterIndex() {
  return LastId(ChapterDataCache(), [](const ChapterModel_Data& chapter) { return !chapter.IsFirst(); });
}

void UpdateChapterDataCacheAllValues() { chapterDataDB.UpdateAllValues(); }

int ServerCurrentChapterIndex() { return serverCurrentChapterIndex; }
void SetServerCurrentChapterIndex(int index) { serverCurrentChapterIndex = index; }
Ref<ChapterModel_Data> HaveCache() { return chapterDataDB.haveCache; }
void ClearHaveCache() { chapterDataDB.haveCache = nullptr; }
const std::map<int, int>& CurShopBuyCountDict() { return curShopBuyCountDict; }
void ClearShopBuyCounts() { curShopBuyCountDict.clear(); }

std::vector<Ref<ChapterModel_PVEData>> PveChapterList() {
  std::vector<Ref<ChapterModel_PVEData>> levels = pveChapterDict.Values();
  // Rows that are not put in stay in pveChapterDict, so GetPveChapterData still finds them by id.
  std::erase_if(levels, [](const auto& level) { return !level->TableData().putIn; });
  return levels;
}

Ref<ChapterModel_PVEData> GetPveChapterData(int id) { return pveChapterDict.ValueOr(id); }

Ref<ChapterModel_PVEData> CurPveChapterData() {
  // Map index 88888 has no level of its own here, so it is answered with the record of level 1010.
  return GetPveChapterData(GameMgr::MapIndex() == kDebugFightMapIndex ? kDebugFightLevel : GameMgr::MapIndex());
}

int MaxPveChapterIndex() {
  // With no starred level LastId gives 0, and the remainder leaves it 0.
  return LastId(pveChapterDict, [](const ChapterModel_PVEData& level) { return level.MaxStar() > 0; }) %
         kFightLevelIdBase;
}

bool AllGuideChapterCompleted() {
  // This is also true if the list has no guide level at all.
  return std::ranges::none_of(PveChapterList(),
                              [](const auto& level) { return level->GuideChapter() && level->MaxStar() < 1; });
}

void FinishBattleChapter(const network::ReportFightLevelResultEvent& result) {
  const Ref<ChapterModel_PVEData> level = GetPveChapterData(result.id());
  if (!level) return;
  // Must be read before Apply, which may raise the stars; both tests below depend on the old
  // value.
  const int starsBefore = level->MaxStar();
  // Holds only for the first result that brings a star, so a repeated win advances no task and
  // sends no first-win event.
  if (starsBefore == 0 && result.star() != 0) {
    TaskMgr::UpdateTask(TaskType::Chapter_Progress, 1);
    GameAnalysisMgr::GameAnalysisMethod(kFirstWinEvent,
                                        Format("{0}_{1}", result.id(), PlayerModel::GameData().Level()));
  }
  level->Apply(result);
  // Apply keeps the best result, so a worse or equal one raises nothing: 2 stars before and 1 now
  // stay at 2.
  if (level->MaxStar() > starsBefore) Event_StarCountChange.Raise();
  if (const auto event = kMilestoneEvents.find(level->chapterId); event != kMilestoneEvents.end()) {
    GameAnalysisMgr::GameAnalysisMethod(event->second);
  }
}

int StarCount() {
  int stars = 0;
  // A chapter gives one star for each completed task, while a fight level gives its best result.
  for (const auto& chapter : NormalChapterList()) stars += std::ssize(chapter->taskProgress);
  for (const auto& [id, level] : pveChapterDict) stars += level->MaxStar();
  return stars;
}

int StarTotalCount() {
  // Ten listed fight levels and two listed chapters of three tasks each make 10 * 3 + 6 = 36.
  int stars = kMostLevelStars * std::ssize(PveChapterList());
  for (const auto& chapter : NormalChapterList()) stars += std::ssize(chapter->data->taskList);
  return stars;
}

}  // namespace ChapterModel

void RegisterChapterModel() {
  ModelMgr::RegisterModel({.LoadGameDataFromServer = ChapterModel::Load});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = ChapterModel::Load});
  // The handler is called for entities on other maps too, so CheckChapterWin itself filters by
  // scene and run state.
  MapMgr::Event_AddEntity.Add(ChapterModel::CheckChapterWin);
}
