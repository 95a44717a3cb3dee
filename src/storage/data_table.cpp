/*
 * Converts a cell to whatever type its reader asks for, and finds a row's cell by column name. The
 * conversions lean on each other: AsInt narrows AsInt64, which falls back on AsDouble, which
 * parses AsText. Odd content therefore ends as a zero, while an unknown column throws.
 */
#include "storage/data_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "base/strings.h"

namespace KDSqlit {
namespace {

constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";

}  // namespace

SqlValue::SqlValue(bool value) : value_(std::string(value ? kTrue : kFalse)) {}

// As its own shortest text: widened to a double, 8.8 would be stored as 8.800000190734863.
SqlValue::SqlValue(float value) : value_(fmt::format("{}", value)) {}

bool SqlValue::AsBool() const {
  const auto* text = std::get_if<std::string>(&value_);
  return (text && Strings::EqualsIgnoringCase(*text, kTrue)) || AsDouble() != 0;
}

int SqlValue::AsInt() const { return static_cast<int>(std::clamp<int64_t>(AsInt64(), INT_MIN, INT_MAX)); }

int64_t SqlValue::AsInt64() const {
  if (const auto* integer = std::get_if<int64_t>(&value_)) return *integer;
  if (const auto* text = std::get_if<std::string>(&value_)) {
    // Tried before the way through double, which has 53 bits of precision and would turn
    // 9007199254740993 into 9007199254740992.
    if (const auto integer = Strings::Parse<int64_t>(*text)) return *integer;
  }
  constexpr double kLimit = 9e18;  // just inside the range of 64 bits
  const double number = AsDouble();
  // NaN is sorted out first because clamp lets it through and llrint has no defined result for it.
  // In the default rounding mode a tie goes to the even number: 2.5 gives 2 and 3.5 gives 4.
  return std::isnan(number) ? 0 : std::llrint(std::clamp(number, -kLimit, kLimit));
}

double SqlValue::AsDouble() const {
  if (const auto* integer = std::get_if<int64_t>(&value_)) return static_cast<double>(*integer);
  if (const auto* number = std::get_if<double>(&value_)) return *number;
  return Strings::Parse<double>(AsText()).value_or(0);
}

std::string SqlValue::AsText() const {
  if (const auto* integer = std::get_if<int64_t>(&value_)) return std::to_string(*integer);
  if (const auto* number = std::get_if<double>(&value_)) return fmt::format("{}", *number);
  return IsNull() ? std::string() : std::get<std::string>(value_);
}

Texts ToTexts(const std::vector<SqlValue>& values) {
  Texts texts;
  for (const SqlValue& value : values) texts.push_back(value.AsText());
  return texts;
}

const SqlValue& DataRow::operator[](std::string_view column) const {
  // The match is exact, including case, and the position found in the shared column list is also
  // the position in `values`.
  const auto found = std::ranges::find(*columns, column, &DataColumn::name);
  if (found == columns->end()) throw std::out_of_range(fmt::format("The table has no column \"{}\"", column));
  return values.at(found - columns->begin());
}

}  // namespace KDSqlit
