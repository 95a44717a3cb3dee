// The tables under a content check, held as JSON so that one rule can serve any column.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "tables/check/content_check.h"

/// A row that could be read. It has every column of its table.
struct CheckedRow {
  std::string table;  // the short name, such as "Monster"
  int id = 0;
  Json columns;

  const Json& operator[](std::string_view column) const;
  int Int(std::string_view column) const { return (*this)[column].AsInt(); }
  double Number(std::string_view column) const { return (*this)[column].AsDouble(); }
  /// The elements of a list; the value itself for any other column; nothing when it is absent or an empty text.
  Json::Array Values(std::string_view column) const;
  bool Has(std::string_view column) const { return !Values(column).empty(); }
};

/// Tables go by their short names.
class CheckedTables {
 public:
  /// Reports what cannot be read.
  explicit CheckedTables(const ContentSource& source);

  const ContentSource& Source() const { return source_; }
  const std::vector<CheckedRow>& Rows(const std::string& table) const { return tables_.at(table).rows; }
  bool HasRow(const std::string& table, int id) const { return tables_.at(table).ids.contains(id); }
  /// Visits every row once for each of the blank-separated "Table.column" names.
  void ForEachCell(std::string_view names,
                   const std::function<void(const CheckedRow& row, const std::string& column)>& visit) const;

  void Report(const std::string& table, std::optional<int> rowId, std::string message);
  /// Reports the row unless the condition holds.
  void Expect(bool condition, const CheckedRow& row, std::string message);
  std::vector<ContentFault> TakeFaults() { return std::move(faults_); }

 private:
  struct Table {
    std::vector<CheckedRow> rows;
    std::set<int> ids;
  };
  /// Reads a row into its struct and writes it back.
  using RoundTrip = Json (*)(const Json&);

  void ReadTable(const std::string& table, RoundTrip roundTrip);
  void ReadRow(const std::string& table, const Json& row, RoundTrip roundTrip);

  const ContentSource& source_;
  std::map<std::string, Table> tables_;
  std::vector<ContentFault> faults_;
};

void CheckReferences(CheckedTables& tables);
void CheckFixedIds(CheckedTables& tables);
void CheckRowRules(CheckedTables& tables);
