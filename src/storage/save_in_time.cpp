/*
 * Keeps map changes in one SQLite file per user, which Init opens. Before Init, CheckHasTable is
 * false, so loading gives an empty table and deleting does nothing, while SQLExecuteNonQuery
 * throws std::bad_optional_access.
 */
#include "storage/save_in_time.h"

#include <fmt/format.h>

void SaveInTime::Init(int uid) { sql_.emplace(fmt::format("{}_in_time.db", uid)); }

bool SaveInTime::CheckHasTable(const std::string& tableName) {
  constexpr const char* kQuery = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?";
  return sql_ && !sql_->ExecuteQuery(kQuery, {tableName}).rows.empty();
}

KDSqlit::DataTable SaveInTime::LoadTable(const std::string& tableName) {
  return CheckHasTable(tableName) ? sql_->ExecuteQuery(KDSqlit::Sql::Select(tableName).text) : KDSqlit::DataTable{};
}

void SaveInTime::DeleteDataTable() {
  for (const char* table : {MapGridTableName, MonsterTableName}) {
    // The check comes first because SQLite fails on dropping a missing table.
    if (CheckHasTable(table)) sql_->ExecuteQuery(KDSqlit::Sql::DropTable(table).text);
  }
}

void SaveInTime::SQLExecuteNonQuery(const std::vector<std::pair<int, int>>& emptiedCells) {
  std::vector<KDSqlit::BatchUpdateItem> updates;
  // Cell (3, 5) becomes the keys x = 3, y = 5 with delete_flag set to 1; the row itself stays.
  for (const auto& [x, y] : emptiedCells) updates.push_back({{"x", "y"}, {x, y}, {"delete_flag"}, {1}});
  sql_.value().BatchUpdateValuesAnd(MapGridTableName, updates);
}
