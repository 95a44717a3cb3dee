// One table of the map database, with the changes that wait to be written to it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/point.h"
#include "storage/data_table.h"

/// Has one row for each pair of keys. Main thread only: the writer thread is handed rows, never the table.
class MapTable {
 public:
  using Row = KDSqlit::BatchUpdateItem;
  /// Writes some rows when it is called, on any thread.
  using Write = std::function<void()>;

  static constexpr size_t kKeyCount = 2;

  /// The columns begin with the keys.
  MapTable(std::string name, const std::vector<KDSqlit::DataColumn>& columns);

  const std::string& Name() const { return name_; }
  bool Exists() const;
  /// With no rows.
  void Create() const;
  /// Also forgets the queued changes.
  void Drop();
  /// Every row. A table that an older version wrote, with only some of the columns, gains the others with 0 and
  /// keeps its rows; one with a column of its own is logged and made anew.
  std::vector<KDSqlit::DataRow> Read();
  /// Leaves exactly these rows, whatever was queued. Creates the table if need be.
  void Rewrite(const std::vector<Row>& rows);

  /// `values` are those of the other columns, in their order.
  Row MakeRow(Point key, std::vector<KDSqlit::SqlValue> values = {}) const;
  /// Of the changes to one key, the last counts.
  void Queue(bool isDelete, Row row);
  bool HasQueued() const { return !queue_.empty(); }
  /// Empties the queue into a write.
  Write TakeQueued();
  /// Writes the queued changes before it returns.
  void Flush();
  /// Forgets the queued changes, and waits for those that are being written.
  void Discard();

 private:
  struct Change {
    bool isDelete = false;
    Row row;
  };

  KDSqlit::Texts ColumnNames() const;
  /// The rows of a table whose columns are among ours, with the others added, in the table and in the rows; none
  /// when it has a column that we do not know, or lacks a key.
  std::optional<std::vector<KDSqlit::DataRow>> Widen(const KDSqlit::DataTable& older);

  std::string name_;
  KDSqlit::Texts keyNames_;
  KDSqlit::Texts colNames_;
  KDSqlit::Texts types_;
  OrderedMap<Point, Change> queue_;
};

/// The thread that writes the maps' tables during play.
namespace MapTableWriter {

bool IsBusy();
/// Whether the thread runs, or could be started now. Rows are taken from their tables only once it does.
bool Start();
/// Writes run in the order in which they were posted.
void Post(MapTable::Write write);
void Wait();

}  // namespace MapTableWriter
