/*
 * Turns an enumeration value's schema name into a short PascalCase one: the number is looked up,
 * the enumeration's name is matched off the front, and the rest is recased. The character tests
 * are plain ASCII and do not depend on the locale.
 */
#include "schema/member_name.h"

#include <google/protobuf/descriptor.h>

#include <string_view>

namespace Schema {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view SkipUnderscores(std::string_view text) {
  while (text.starts_with('_')) text.remove_prefix(1);
  return text;
}

/// Compares without regard to case and underscores. A name that is nothing but the prefix stays whole.
std::string_view WithoutPrefix(std::string_view name, std::string_view prefix) {
  std::string_view rest = SkipUnderscores(name);
  for (const char c : prefix) {
    if (c == '_') continue;
    // A mismatch gives the name back uncut, even after some characters matched: `Status` against
    // `STATE_OK` fails at the fifth and leaves `STATE_OK`.
    if (rest.empty() || ToLower(rest.front()) != ToLower(c)) return name;
    rest = SkipUnderscores(rest.substr(1));
  }
  return rest.empty() ? name : rest;
}

std::string PascalCase(std::string_view name) {
  std::string result;
  char previous = '_';
  for (const char c : name) {
    // The case depends on the previous character as it stood in the input, so `NOT_FOUND` gives
    // `NotFound`.
    if (c != '_') result += IsLower(previous) ? c : IsUpper(previous) ? ToLower(c) : ToUpper(c);
    previous = c;
  }
  return result;
}

}  // namespace

std::string MemberName(const google::protobuf::EnumDescriptor& enumeration, int number) {
  const auto* value = enumeration.FindValueByNumber(number);
  if (!value) return std::to_string(number);
  const std::string name = PascalCase(WithoutPrefix(value->name(), enumeration.name()));
  return IsDigit(name[0]) ? "_" + name : name;
}

}  // namespace Schema
