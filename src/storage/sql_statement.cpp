/*
 * Assembles SQL text together with the values for its placeholders. The builders for whole
 * statements produce a head, and Followed attaches a WHERE tail to it, text to text and values to
 * values, so the values stay in the order of their "?" marks. Table and column names are quoted,
 * while types, sort orders and operators enter the text as given. A failed Require throws
 * std::invalid_argument before any text is returned.
 */
#include "storage/sql_statement.h"

#include <fmt/format.h>

#include <stdexcept>

#include "base/strings.h"

namespace KDSqlit::Sql {
namespace {

void Require(bool condition, const char* fault) {
  if (!condition) throw std::invalid_argument(fault);
}

// Not double quotes: SQLite reads those as a text when no column has the name, which would hide the mistake.
std::string Quoted(const std::string& name) { return '`' + Strings::Replace(name, "`", "``") + '`'; }

/// Each name with its suffix.
std::string NameList(const Texts& names, const Texts& suffixes = {}, std::string_view separator = ", ") {
  // Names x and y with the suffix "= ?" and the separator " AND " give `x` = ? AND `y` = ?.
  // Suffixes are either absent or at least as many as the names; with fewer, at() throws
  // std::out_of_range.
  Texts entries;
  for (size_t i = 0; i < names.size(); ++i) {
    entries.push_back(suffixes.empty() ? Quoted(names[i]) : Quoted(names[i]) + ' ' + suffixes.at(i));
  }
  return Strings::Join(entries, separator);
}

std::vector<SqlValue> Values(const Texts& texts) { return {texts.begin(), texts.end()}; }

Statement WithRow(const std::string& head, std::vector<SqlValue> values) {
  // Three values give VALUES (?, ?, ?). A braced list is evaluated from left to right, so the size
  // is read before the values are moved away.
  return {fmt::format("{} VALUES ({})", head, Strings::Join(Texts(values.size(), "?"), ", ")), std::move(values)};
}

// In UPDATE ... SET `a` = ? WHERE `id` = ? the value of a must come before that of id, hence head
// first. An empty tail changes nothing, which is how Delete and Select work without a condition.
Statement Followed(Statement head, const Statement& tail) {
  head.text += tail.text;
  head.values.insert(head.values.end(), tail.values.begin(), tail.values.end());
  return head;
}

}  // namespace

Statement CreateTable(const std::string& table, const Texts& names, const Texts& types, const std::string& key) {
  Require(names.size() == types.size(), "colNames.length != colTypes.length");
  // An empty key leaves the table without this constraint; the key "id" appends PRIMARY KEY (`id`)
  // after the last column.
  const std::string constraint = key.empty() ? "" : fmt::format(", PRIMARY KEY ({})", Quoted(key));
  return {fmt::format("CREATE TABLE {} ({}{})", Quoted(table), NameList(names, types), constraint), {}};
}

Statement CreateIndex(const std::string& table, const Texts& names, const Texts& sortOrders) {
  Require(names.size() == sortOrders.size(), "colNames.length != colTypes.length");
  // The index name comes from the table alone, as in shop_index for shop, so a second index on the
  // same table fails because the name is taken.
  return {
      fmt::format("CREATE INDEX {} ON {} ({})", Quoted(table + "_index"), Quoted(table), NameList(names, sortOrders)),
      {}};
}

Statement DropTable(const std::string& table) { return {"DROP TABLE " + Quoted(table), {}}; }

Statement Insert(const std::string& table, const Texts& names, const Texts& values) {
  // Without a column list SQLite expects one value for each column, in the order of the table.
  const std::string columns = names.empty() ? "" : " (" + NameList(names) + ")";
  return WithRow("INSERT INTO " + Quoted(table) + columns, Values(values));
}

Statement Replace(const std::string& table, const Texts& values) {
  return WithRow("REPLACE INTO " + Quoted(table), Values(values));
}

Statement Replace(const std::string& table, const BatchUpdateItem& item) {
  // A surplus passes this check. The names do not reach the statement, so an extra value still
  // takes up the next position in the row.
  Require(item.keyValues.size() >= item.keyNames.size(), "keyNames.length != keyValues.length");
  Require(item.colValues.size() >= item.colNames.size(), "colNames.length != colvalues.length");
  // Key values keep their type, while the column values below are turned into text first.
  std::vector<SqlValue> values(item.keyValues.begin(), item.keyValues.end());
  for (const SqlValue& value : item.colValues) values.emplace_back(value.AsText());
  return WithRow("REPLACE INTO " + Quoted(table), std::move(values));
}

Statement Where(const Texts& names, const Texts& operations, const Texts& values, std::string_view junction) {
  Require(names.size() == values.size() && names.size() == operations.size(),
          "colNames.length != colvalues.length || != operations.length");
  // An empty list would leave a bare WHERE, which is not valid SQL. To address the whole table,
  // pass no tail at all.
  Require(!names.empty(), "no condition");
  Texts comparisons;
  for (const std::string& operation : operations) comparisons.push_back(operation + " ?");
  return {" WHERE " + NameList(names, comparisons, fmt::format(" {} ", junction)), Values(values)};
}

Statement WhereKeys(const BatchUpdateItem& item, size_t keyCount) {
  // The checks also keep the iterator ranges below within their lists. Keys x = 3, y = 5 with a
  // keyCount of 1 give WHERE `x` = ? and the value 3, matching that x with whatever y.
  Require(keyCount > 0 && item.keyNames.size() >= keyCount && item.keyValues.size() >= keyCount, "too few keys");
  const Texts names(item.keyNames.begin(), item.keyNames.begin() + keyCount);
  return {" WHERE " + NameList(names, Texts(keyCount, "= ?"), " AND "),
          std::vector<SqlValue>(item.keyValues.begin(), item.keyValues.begin() + keyCount)};
}

Statement Update(const std::string& table, const Texts& names, const Texts& values, const Statement& where) {
  Require(names.size() == values.size(), "colNames.length != colvalues.length");
  const std::string assignments = NameList(names, Texts(names.size(), "= ?"));
  return Followed({fmt::format("UPDATE {} SET {}", Quoted(table), assignments), Values(values)}, where);
}

Statement Update(const std::string& table, const BatchUpdateItem& item) {
  // All keys of the item are used. An item without keys throws in WhereKeys, so this overload
  // cannot update a whole table by mistake.
  return Update(table, item.colNames, ToTexts(item.colValues), WhereKeys(item, item.keyNames.size()));
}

// With the default tail this removes every row but keeps the table.
Statement Delete(const std::string& table, const Statement& where) {
  return Followed({"DELETE FROM " + Quoted(table), {}}, where);
}

Statement Select(const std::string& table, const Texts& names, const Statement& where) {
  return Followed({fmt::format("SELECT {} FROM {}", names.empty() ? "*" : NameList(names), Quoted(table)), {}}, where);
}

}  // namespace KDSqlit::Sql
