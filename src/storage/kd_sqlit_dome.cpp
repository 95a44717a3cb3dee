/*
 * Walks one table through creation, inserts, an update, a conditional delete and two reads, then
 * empties it and closes the connection.
 */
#include "storage/kd_sqlit_dome.h"

#include "base/debug.h"
#include "storage/kd_sqlite_help.h"

KDSqlit::DataTable KDSqlit::RunKDSqlitDome() {
  const std::string table = "people";
  KDSqliteHelp sql("example.db");
  if (!sql.CheckHasTable(table)) {
    sql.CreateTable(table, {"id", "name", "age", "email"}, {"INTEGER", "TEXT", "INTEGER", "TEXT"}, "id");
  }
  sql.InsertValue(table, {"1", "Ann", "22", "ann@example.com"});
  sql.InsertValue(table, {"2", "Ben", "25", "ben@example.com"});
  sql.UpdateValues(table, {"name"}, {"Anna"}, "id", "=", "1");
  // Both conditions hold for row 2, with age 25, so row 1 alone is left for the reads.
  sql.DeleteValueAND(table, {"name", "age"}, {"=", ">"}, {"Ben", "24"});

  for (const DataRow& row : sql.ReadFullTable(table).value_or(DataTable{}).rows) Debug::Log(row["name"].AsText());
  const auto adults = sql.ReadTable(table, {"id", "name"}, {"age"}, {">="}, {"18"});

  // Removes the last row, so that the next run can insert the ids 1 and 2 again.
  sql.ExecuteQuery("DELETE FROM people WHERE name = 'Anna'");
  sql.CloseConnection();
  return adults.value_or(DataTable{});
}
