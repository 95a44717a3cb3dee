#include "game/map/store/map_table.h"

#include "base/debug.h"
#include "platform/worker_pool.h"
#include "storage/kd_sqlite_mgr.h"

namespace {

std::atomic<int> unfinishedWrites = 0;

WorkerPool& WriterThread() {
  static WorkerPool pool(1);
  return pool;
}

}  // namespace

namespace MapTableWriter {

bool IsBusy() { return unfinishedWrites > 0; }

bool Start() { return WriterThread().Start(); }

void Post(MapTable::Write write) {
  ++unfinishedWrites;
  WriterThread().Post([write = std::move(write)] {
    Debug::Contain(write);
    --unfinishedWrites;
  });
}

void Wait() { WriterThread().Wait(); }

}  // namespace MapTableWriter

MapTable::MapTable(std::string name, const std::vector<KDSqlit::DataColumn>& columns) : name_(std::move(name)) {
  for (const KDSqlit::DataColumn& column : columns) {
    (keyNames_.size() < kKeyCount ? keyNames_ : colNames_).push_back(column.name);
    types_.push_back(column.type);
  }
}

KDSqlit::Texts MapTable::ColumnNames() const {
  KDSqlit::Texts names = keyNames_;
  names.insert(names.end(), colNames_.begin(), colNames_.end());
  return names;
}

bool MapTable::Exists() const { return KDSqliteMgr::CheckHasTable(name_); }

void MapTable::Create() const {
  KDSqliteMgr::CreateAndInsertTable(name_, ColumnNames(), types_, "", keyNames_, {"ASC", "ASC"}, {}, {});
}

void MapTable::Drop() {
  Discard();
  KDSqliteMgr::DropTable(name_);
}

std::vector<KDSqlit::DataRow> MapTable::Read() {
  Flush();
  KDSqlit::DataTable table = KDSqliteMgr::LoadDataTable(name_);
  if (table.columns.empty()) return {};
  if (std::ranges::equal(table.columns, ColumnNames(), {}, &KDSqlit::DataColumn::name)) return std::move(table.rows);
  Debug::LogError(Format("The table {0} has the wrong columns and is made anew", name_));
  Drop();
  Create();
  return {};
}

void MapTable::Rewrite(const std::vector<Row>& rows) {
  Discard();
  if (!Exists()) Create();
  KDSqliteMgr::RewriteTable(name_, rows);
}

MapTable::Row MapTable::MakeRow(Point key, std::vector<KDSqlit::SqlValue> values) const {
  return {keyNames_, {key.x, key.y}, colNames_, std::move(values)};
}

void MapTable::Queue(bool isDelete, Row row) {
  const auto [x, y] = row.KeyPoint();
  queue_[{x, y}] = {isDelete, std::move(row)};
}

MapTable::Write MapTable::TakeQueued() {
  std::vector<Row> deleted, replaced;
  for (auto& [key, change] : queue_) (change.isDelete ? deleted : replaced).push_back(std::move(change.row));
  queue_.clear();
  return [name = name_, deleted = std::move(deleted), replaced = std::move(replaced)] {
    if (!deleted.empty() || !replaced.empty()) KDSqliteMgr::ExchangeRows(name, deleted, replaced);
  };
}

void MapTable::Flush() {
  MapTableWriter::Wait();  // older rows must not land on top of these
  TakeQueued()();
}

void MapTable::Discard() {
  queue_.clear();
  MapTableWriter::Wait();
}
