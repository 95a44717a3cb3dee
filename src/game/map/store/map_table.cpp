/*
 * Collects changes by key on the main thread and turns them into self-contained writes, which run
 * either on the single writer thread or directly in Flush. Reading, dropping and rewriting a table
 * all wait for the writer first, so that no older row lands afterwards. Reading also brings a
 * table with other columns into the expected shape.
 */
#include "game/map/store/map_table.h"

#include "base/debug.h"
#include "platform/worker_pool.h"
#include "storage/kd_sqlite_mgr.h"

namespace {

// Atomic because the posting thread raises it and the writer thread lowers it.
std::atomic<int> unfinishedWrites = 0;

// One thread keeps the writes in order; with two, an older row could overwrite a newer one.
WorkerPool& WriterThread() {
  static WorkerPool pool(1);
  return pool;
}

}  // namespace

namespace MapTableWriter {

bool IsBusy() { return unfinishedWrites > 0; }

bool Start() { return WriterThread().Start(); }

void Post(MapTable::Write write) {
  // Counted before posting, so that a write that finishes at once cannot take the count below
  // zero.
  ++unfinishedWrites;
  WriterThread().Post([write = std::move(write)] {
    Debug::Contain(write);
    // Has to be reached after each write, or IsBusy would stay true and the regular hand-over
    // would stop.
    --unfinishedWrites;
  });
}

void Wait() { WriterThread().Wait(); }

}  // namespace MapTableWriter

// The first two columns become the keys. From Id, OnlyID, x, y come the keys Id and OnlyID and the
// values x and y, while `types_` holds all four types in the order that ColumnNames gives.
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
  // Changes still in the queue belong to what the caller reads.
  Flush();
  KDSqlit::DataTable table = KDSqliteMgr::LoadDataTable(name_);
  if (table.columns.empty()) return {};
  const KDSqlit::Texts names = ColumnNames();
  // The order counts too: the same names in another order go on to Widen, which rebuilds the table
  // in our order. Types are not compared.
  if (std::ranges::equal(table.columns, names, {}, &KDSqlit::DataColumn::name)) return std::move(table.rows);
  if (std::optional<std::vector<KDSqlit::DataRow>> rows = Widen(table)) return std::move(*rows);
  Debug::LogError(Format("The table {0} has the wrong columns and is made anew", name_));
  Drop();
  Create();
  return {};
}

std::optional<std::vector<KDSqlit::DataRow>> MapTable::Widen(const KDSqlit::DataTable& older) {
  const KDSqlit::Texts names = ColumnNames();
  // Where each of our columns stands in the older table, if it has it.
  std::vector<std::optional<size_t>> sources;
  for (const std::string& name : names) {
    const auto found = std::ranges::find(older.columns, name, &KDSqlit::DataColumn::name);
    sources.push_back(found == older.columns.end() ? std::nullopt
                                                   : std::optional(size_t(found - older.columns.begin())));
  }
  const size_t kept = std::ranges::count_if(sources, [](const auto& source) { return source.has_value(); });
  const bool keysKept = std::all_of(sources.begin(), sources.begin() + kKeyCount, [](auto s) { return s.has_value(); });
  // `kept` counts our columns that the older table has, so a smaller number than its own means
  // that it has a column unknown to us. Four older columns that are all ours give 4 = 4 and are
  // widened; a fifth, unknown one gives 4 against 5 and is refused.
  if (!keysKept || kept != older.columns.size()) return std::nullopt;

  Debug::Log(Format("The table {0} gains the columns that it lacks", name_));
  const auto columns = MakeRef<std::vector<KDSqlit::DataColumn>>();
  for (size_t i = 0; i < names.size(); ++i) columns->push_back({names[i], types_[i]});
  std::vector<KDSqlit::DataRow> rows;
  std::vector<Row> written;
  for (const KDSqlit::DataRow& row : older.rows) {
    KDSqlit::DataRow& wide = rows.emplace_back(KDSqlit::DataRow{columns, {}});
    for (const auto& source : sources) wide.values.push_back(source ? row.values.at(*source) : KDSqlit::SqlValue(0));
    written.push_back(MakeRow({wide.values[0].AsInt(), wide.values[1].AsInt()},
                              {wide.values.begin() + kKeyCount, wide.values.end()}));
  }
  // Rewrite creates a table only where none exists, so the old one must go first for the new
  // columns to appear.
  Drop();
  Rewrite(written);
  return rows;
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
  // Replaces an earlier change to the same key: a replacement and then a deletion of (5, 2) leave
  // just the deletion.
  queue_[{x, y}] = {isDelete, std::move(row)};
}

MapTable::Write MapTable::TakeQueued() {
  std::vector<Row> deleted, replaced;
  // Each key has one change and so lands in one of the two lists, never in both.
  for (auto& [key, change] : queue_) (change.isDelete ? deleted : replaced).push_back(std::move(change.row));
  queue_.clear();
  // Captures the name and the rows but not `this`, so the writer thread never touches the table
  // object.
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
  // Emptying the queue is not enough, since a write already posted could still land after the
  // caller has dropped or rewritten the table.
  MapTableWriter::Wait();
}
