/*
 * Builds the chapter records from three sources in turn and writes the result back. Local rows
 * come first, then the level table, which fills an empty cache or adds chapters it has gained,
 * then the server's pass counts and tasks, which replace the local ones. On the way haveCache is
 * set to the stored run that matches the server's current chapter. The final rewrite takes its
 * rows from datasCache, so a record left out while loading is not written again.
 */
#include "game/chapters/chapter_db_helper.h"

#include "base/debug.h"
#include "data.pb.h"
#include "game/chapters/chapter_model.h"
#include "storage/kd_sqlite_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr char kTag[] = "ChapterDBHelper ------>>>>>";
constexpr char kTableName[] = "chapter_data_table";
constexpr int kFirstChapter = 1;

// The first column is the key. The task column holds a text, whatever it declares.
const KDSqlit::Texts kColumns{"id",       "isUnlock", "isCache",      "passCount",   "isPerfect",
                              "progress", "timer",    "addTimeCount", "TaskProgress"};
// Paired with kColumns by position, so a new column needs an entry in both, in the row values and
// in ReadRecord.
const KDSqlit::Texts kColumnTypes{"INT", "INT", "INT", "INT", "INT", "INT", "INTEGER", "INTEGER", "INT"};

std::string Database() { return KDSqliteMgr::PlayerGameSystemDatabaseName(); }
bool HaveTable() { return KDSqliteMgr::CheckHasTable(kTableName, Database()); }

KDSqlit::BatchUpdateItem GetChapterReplaceItem(const ChapterModel_Data& chapter) {
  // The key stands apart from the rest; the eight values must follow the order of the eight
  // columns after it.
  return {{kColumns.front()},
          {chapter.id},
          {kColumns.begin() + 1, kColumns.end()},
          {chapter.isUnlock, chapter.isCache, chapter.passCount, chapter.isPerfect, chapter.progress, chapter.timer,
           chapter.addTimeCount, chapter.TaskProgress()}};
}

Ref<ChapterModel_Data> ReadRecord(const KDSqlit::DataRow& row) {
  const auto chapter = MakeRef<ChapterModel_Data>(row["id"].AsInt());
  chapter->isUnlock = row["isUnlock"].AsInt();
  chapter->isCache = row["isCache"].AsInt();
  chapter->passCount = row["passCount"].AsInt();
  chapter->isPerfect = row["isPerfect"].AsInt();
  chapter->progress = row["progress"].AsInt();
  chapter->timer = row["timer"].AsInt();
  chapter->addTimeCount = row["addTimeCount"].AsInt();
  chapter->SetTaskProgress(row["TaskProgress"].AsText());
  return chapter;
}

}  // namespace

void ChapterDBHelper::Load(const data::NormalLevelData* server) {
  datasCache.clear();
  haveCache = nullptr;
  if (HaveTable()) AnalyzeLocalDBData();
  datasCache.empty() ? CreatLocalDataCache() : CheckDataTableConfig();
  server ? AnalyzeServerData(*server) : Debug::Log("未收到服务器任何关于关卡的交互消息!!!");
  UpdateAllValues();
}

void ChapterDBHelper::UpdateAllValues() const {
  // An empty cache leaves the stored table untouched instead of wiping it.
  if (datasCache.empty()) return;
  if (!HaveTable() && !KDSqliteMgr::CreateTable(kTableName, kColumns, kColumnTypes, "", Database())) return;
  std::vector<KDSqlit::BatchUpdateItem> rows;
  for (const auto& [id, chapter] : datasCache) rows.push_back(GetChapterReplaceItem(*chapter));
  KDSqliteMgr::RewriteTable(kTableName, rows, Database());
}

void ChapterDBHelper::AnalyzeLocalDBData() {
  for (const KDSqlit::DataRow& row : KDSqliteMgr::LoadDataTable(kTableName, Database()).rows) {
    const Ref<ChapterModel_Data> chapter = ReadRecord(row);
    // The first row of a chapter wins; a later one is logged and skipped whole, including any run
    // it marks as stored.
    if (datasCache.contains(chapter->id)) {
      Debug::LogErrorFormat("{0}  数据库解析出来的数据有重复的关卡  重复的关卡id 为  {1}", kTag, chapter->id);
      continue;
    }
    // A record without data is not kept, but a run stored in it is still cleared below.
    if (chapter->data) datasCache.Add(chapter->id, chapter);
    if (!chapter->IsCache()) continue;
    if (chapter->data && chapter->id == ChapterModel::ServerCurrentChapterIndex()) {
      haveCache = chapter;
    } else {
      // The server does not count this run as current, so its progress, its table and the tasks
      // go. The record is shared with datasCache, so the zeroes are also what gets saved.
      chapter->isCache = chapter->progress = 0;
      ChapterModel::DeleteAppointChapterTable(chapter->id);
      ChapterModel::TaskClear();
    }
  }
}

void ChapterDBHelper::CheckDataTableConfig() {
  for (const auto& row : TableDataMgr::GetAllLevelTableData()) {
    // A chapter is added only behind its predecessor. With 1 to 10 cached, row 11 is added and
    // then row 12, because 11 is now there; a row 14 without a 13 is passed over. This relies on
    // the rows coming in rising order.
    if (row->id == 0 || datasCache.contains(row->id) || !datasCache.contains(row->id - 1)) continue;
    datasCache.Add(row->id, MakeRef<ChapterModel_Data>(row->id));
  }
}

void ChapterDBHelper::CreatLocalDataCache() {
  for (const auto& row : TableDataMgr::GetAllLevelTableData()) {
    if (row->id == 0) continue;
    const auto chapter = MakeRef<ChapterModel_Data>(row->id);
    // With no local records only the first chapter starts unlocked.
    chapter->isUnlock = row->id == kFirstChapter;
    datasCache.Add(row->id, chapter);
  }
}

void ChapterDBHelper::AnalyzeServerData(const data::NormalLevelData& server) {
  for (const auto& [id, item] : server.levelmap()) {
    const Ref<ChapterModel_Data> chapter = datasCache.ValueOr(id);
    // Chapters that the cache does not hold are ignored, and cached ones that the server does not
    // mention keep their local values.
    if (!chapter) continue;
    chapter->passCount = item.finish();
    chapter->taskProgress.assign(item.completedtasks().begin(), item.completedtasks().end());
  }
}
