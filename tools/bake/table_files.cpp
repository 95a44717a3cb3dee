/*
 * Loads the table files line by line, so that each row keeps the file and line it came from. Read
 * fills the rows of one table, Text joins them again as JSON, and Where looks up their places for
 * error messages. ServedTables connects Text to the table manager for as long as it lives.
 */
#include "bake/table_files.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/json.h"
#include "base/strings.h"
#include "tables/table_data_mgr.h"

namespace bake {
namespace {

constexpr std::string_view kTableSuffix = "TableData";

}  // namespace

TableFiles::TableFiles(const Context& context) : folder_(context.Content() / "tables") {
  const std::vector<std::string> names = TableDataMgr::GetTableNames();
  for (const Path& file : context.Files("tables", ".json")) {
    // Both Monster.json and Monster/boss.json give the stem Monster, and so the table
    // MonsterTableData.
    const Path first = *file.lexically_relative(folder_).begin();
    const std::string table = first.stem().string() + std::string(kTableSuffix);
    if (std::ranges::find(names, table) == names.end()) {
      throw Error({file}, fmt::format("there is no table '{}'", first.stem().string()));
    }
    Read(file, table);
    // Only a folder's name lacks an extension here. Sorting by id makes the result independent of
    // how the rows are divided among files.
    if (!first.has_extension()) std::ranges::sort(tables_[table], {}, &Row::id);
  }
}

void TableFiles::Read(const Path& file, const std::string& table) {
  std::vector<Row>& rows = tables_[table];
  Location where{file, 0};
  for (const std::string& line : Strings::Split(ReadFile(file), '\n')) {
    ++where.line;
    std::string_view text = Strings::Trim(line);
    if (text.empty() || text == "[" || text == "]") continue;
    if (text.ends_with(',')) text.remove_suffix(1);

    const std::optional<Json> row = Json::TryParse(text);
    if (!row || !(*row)["id"].IsInteger()) throw Error(where, "expected one row with an id on this line");
    const int id = (*row)["id"].AsInt();
    // The rows may come from earlier files of the same folder, so an id must be unique across all
    // of them.
    if (const auto twin = std::ranges::find(rows, id, &Row::id); twin != rows.end()) {
      throw Error(where, fmt::format("row {} is already at {}", id, twin->where.ToString()));
    }
    rows.push_back({id, row->Dump(), where});
  }
}

std::string TableFiles::Text(const std::string& table) const {
  const auto found = tables_.find(table);
  // A table without a file gives an empty string, but one whose files hold no rows still gives an
  // empty array.
  if (found == tables_.end()) return {};
  std::vector<std::string> rows;
  for (const Row& row : found->second) rows.push_back(row.text);
  return fmt::format("[\n{}\n]\n", Strings::Join(rows, ",\n"));
}

Location TableFiles::Where(const std::string& table, std::optional<int> rowId) const {
  const auto found = tables_.find(table);
  if (found == tables_.end() || found->second.empty()) {
    return {folder_ / Strings::Replace(table, kTableSuffix, ".json")};
  }
  const std::vector<Row>& rows = found->second;
  // An absent rowId equals no id, so the search fails and the first row's file is returned without
  // a line.
  const auto row = std::ranges::find_if(rows, [&](const Row& each) { return each.id == rowId; });
  return row != rows.end() ? row->where : Location{rows.front().where.file};
}

ServedTables::ServedTables(const TableFiles& tables)
    : handler_(TableDataMgr::Event_OnLoadOneTableData.Add(
          [&tables](const std::string& name) { return tables.Text(name); })) {
  TableDataMgr::UnloadAllTableData();
}

ServedTables::~ServedTables() {
  // The handler goes first, so that nothing loaded after the unloading can come from these tables.
  TableDataMgr::Event_OnLoadOneTableData.Remove(handler_);
  TableDataMgr::UnloadAllTableData();
}

}  // namespace bake
