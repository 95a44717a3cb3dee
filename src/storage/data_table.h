// Values and rows on their way into and out of a database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/ref.h"

namespace KDSqlit {

using Texts = std::vector<std::string>;

/// One cell. SQLite picks a storage class for each value, whatever its column declares, so a reader asks for the
/// type it wants. NULL, and a text that is no number, read as 0, false or the empty text.
class SqlValue {
 public:
  SqlValue() = default;
  /// Stored as "True" or "False".
  SqlValue(bool value);
  SqlValue(int value) : value_(int64_t{value}) {}
  SqlValue(int64_t value) : value_(value) {}
  SqlValue(float value);
  SqlValue(double value) : value_(value) {}
  SqlValue(const char* value) : value_(std::string(value)) {}
  SqlValue(std::string value) : value_(std::move(value)) {}
  template <class E>
    requires std::is_enum_v<E>
  SqlValue(E value) : SqlValue(static_cast<int>(value)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsInteger() const { return std::holds_alternative<int64_t>(value_); }

  bool AsBool() const;
  /// A fraction is rounded to the nearest whole number; what does not fit is clamped.
  int AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  double AsDouble() const;
  /// Independent of the locale. This is also the form in which the value is written.
  std::string AsText() const;

 private:
  std::variant<std::monostate, int64_t, double, std::string> value_;
};

/// The text forms of a row's values, for the operations that take whole rows as texts.
Texts ToTexts(const std::vector<SqlValue>& values);

struct DataColumn {
  std::string name;
  std::string type;  // as declared
};

struct DataRow {
  Ref<const std::vector<DataColumn>> columns;
  std::vector<SqlValue> values;  // in column order

  /// Throws when there is no such column.
  const SqlValue& operator[](std::string_view column) const;
};

/// The result of a query, copied out of the database.
struct DataTable {
  std::vector<DataColumn> columns;
  std::vector<DataRow> rows;
};

/// One row of a keyed operation.
struct BatchUpdateItem {
  Texts keyNames;
  std::vector<int> keyValues;
  Texts colNames;
  std::vector<SqlValue> colValues;

  /// The first two key values, by which the map's stores queue their pending rows.
  std::pair<int, int> KeyPoint() const { return {keyValues.at(0), keyValues.at(1)}; }
};

}  // namespace KDSqlit
