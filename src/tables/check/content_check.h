// Finds what is wrong with a set of configuration tables before the game meets it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ContentFault {
  std::string table;         // the resource name, such as "MonsterTableData"
  std::optional<int> rowId;  // none: the table as a whole, or a row that it lacks
  std::string message;

  std::string ToString() const;
};

/// The content to check. Without one of the two tests, that kind of reference is not checked.
struct ContentSource {
  std::function<std::string(const std::string& name)> tableText;
  std::function<bool(int textId)> hasText;
  std::function<bool(const std::string& name)> hasMapTemplate;
};

/// Unreadable rows, unknown columns, repeated ids, broken references, malformed lists, missing fixed ids and rows that
/// break what their readers rely on. Leaves the table manager alone.
std::vector<ContentFault> CheckContent(const ContentSource& source);
