// The tables of content/tables, joined from their files, and the place of every row.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "bake/context.h"

namespace bake {

/// "MonsterTableData" is read from Monster.json, or from every file of the folder Monster.
class TableFiles {
 public:
  /// Throws at a line that is not one row, at a repeated id and at a file that belongs to no table.
  explicit TableFiles(const Context& context);

  /// The JSON array of a table; empty if it has no file. Rows keep their order, but those of a folder are sorted by id.
  std::string Text(const std::string& table) const;
  /// The row's line, else the table's file.
  Location Where(const std::string& table, std::optional<int> rowId) const;

 private:
  struct Row {
    int id = 0;
    std::string text;
    Location where;
  };

  void Read(const Path& file, const std::string& table);

  Path folder_;
  std::map<std::string, std::vector<Row>> tables_;
};

/// While it lives, the table manager reads these tables.
class ServedTables {
 public:
  explicit ServedTables(const TableFiles& tables);
  ServedTables(const ServedTables&) = delete;
  ServedTables& operator=(const ServedTables&) = delete;
  ~ServedTables();

 private:
  int handler_;
};

}  // namespace bake
