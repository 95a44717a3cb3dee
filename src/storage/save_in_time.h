// A timed store of map changes in a file of its own. It is switched off: the map's batch writer does this work.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/kd_sqlite_help.h"

/// Unlike the helper, it lets a failure to read or drop a table reach its caller.
class SaveInTime {
 public:
  static constexpr bool IsDisable = true;
  static constexpr const char* MapGridTableName = "map_object_data";
  static constexpr const char* MonsterTableName = "map_monster_data";

  void Init(int uid);

  bool CheckHasTable(const std::string& tableName);
  KDSqlit::DataTable LoadTable(const std::string& tableName);
  bool HaveCache() { return CheckHasTable(MapGridTableName); }
  void DeleteDataTable();
  /// Flags the rows of the cells (x, y) whose object is gone, in one transaction.
  void SQLExecuteNonQuery(const std::vector<std::pair<int, int>>& emptiedCells);

 private:
  std::optional<KDSqlit::KDSqliteHelp> sql_;
};
