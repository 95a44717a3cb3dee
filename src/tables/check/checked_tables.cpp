/*
 * Loads the listed tables from JSON and gathers what is wrong with them as faults, so that a
 * JsonError in one row does not end the check. The constructor calls ReadTable for the tables in
 * the list, which parses the text and passes the rows to ReadRow. Rules then look at the rows and
 * add faults through Expect or Report, until TakeFaults moves them out.
 */
#include "tables/check/checked_tables.h"

#include <fmt/format.h>

#include "base/strings.h"
#include "tables/table_data_mgr.h"

namespace {

template <class T>
Json RoundTripAs(const Json& row) {
  return ToJsonValue(FromJsonValue<T>(row));
}

}  // namespace

const Json& CheckedRow::operator[](std::string_view column) const {
  const Json* value = columns.Find(column);
  // A wrong column name is a mistake in the rule and not in the content, so it throws instead of
  // becoming a fault.
  if (!value) throw std::logic_error(fmt::format("A content rule names the unknown column {}.{}", table, column));
  return *value;
}

Json::Array CheckedRow::Values(std::string_view column) const {
  const Json& value = (*this)[column];
  // Null and "" give nothing, 5 gives a list with just 5, and a list gives its own elements.
  if (value.IsNull() || (value.IsString() && value.AsString().empty())) return {};
  return value.IsArray() ? value.AsArray() : Json::Array(1, value);
}

CheckedTables::CheckedTables(const ContentSource& source) : source_(source) {
// For Monster this expands to ReadTable("Monster", RoundTripAs<MonsterTableData>).
#define TABLE(Name) ReadTable(#Name, RoundTripAs<Name##TableData>);
#include "tables/table_list.def"
}

void CheckedTables::ReadTable(const std::string& table, RoundTrip roundTrip) {
  // Made before parsing, because Rows and HasRow use at(), which would throw for a table whose
  // text cannot be read.
  tables_[table] = {};
  try {
    const Json rows = Json::Parse(source_.tableText(table + "TableData"));
    if (rows.AsArray().empty()) Report(table, std::nullopt, "has no rows");
    for (const Json& row : rows.AsArray()) ReadRow(table, row, roundTrip);
  } catch (const JsonError& error) {
    Report(table, std::nullopt, error.what());
  }
}

void CheckedTables::ReadRow(const std::string& table, const Json& row, RoundTrip roundTrip) {
  std::optional<int> id;
  try {
    // Read on its own first, so that a later fault in the row can name it; if this fails, the
    // fault carries no id.
    id = FromJsonValue<TableDataBase>(row).id;
    // Noted before the columns are read, so that one bad column does not also break every reference to the row.
    if (!tables_[table].ids.insert(*id).second) Report(table, id, "the id is repeated");
    CheckedRow checked{table, *id, roundTrip(row)};
    // The round trip returns the struct's columns, so a source name missing from them is unknown
    // to the table.
    for (const auto& [name, value] : row.AsObject()) {
      Expect(checked.columns.Contains(name), checked, fmt::format("there is no column \"{}\"", name));
    }
    tables_[table].rows.push_back(std::move(checked));
  } catch (const JsonError& error) {
    Report(table, id, error.what());
  }
}

void CheckedTables::ForEachCell(std::string_view names,
                                const std::function<void(const CheckedRow&, const std::string&)>& visit) const {
  for (const std::string& name : Strings::Words(names)) {
    // "Monster.id" splits into the table and the column. A name without a dot makes at(1) throw as
    // soon as there is a row to visit.
    const std::vector<std::string> parts = Strings::Split(name, '.');
    for (const CheckedRow& row : Rows(parts.at(0))) visit(row, parts.at(1));
  }
}

void CheckedTables::Report(const std::string& table, std::optional<int> rowId, std::string message) {
  faults_.push_back({table + "TableData", rowId, std::move(message)});
}

void CheckedTables::Expect(bool condition, const CheckedRow& row, std::string message) {
  if (!condition) Report(row.table, row.id, std::move(message));
}
