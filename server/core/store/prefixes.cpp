// The keys of a kind, and the records whose keys begin with a prefix, read or erased together in one statement.
#include "server/core/store/internal.h"

#include <climits>

#include "base/format.h"

namespace Store {

using namespace internal;

std::vector<std::string> KeysOf(const std::string& kind) {
  for (auto at = touched.lower_bound({kind, ""}); at != touched.end() && at->first == kind; ++at) WriteIfChanged(*at);
  Begin();
  SQLite::Statement query(*database, "SELECT key FROM records WHERE kind = ? ORDER BY length(key), key");
  query.bind(1, kind);
  std::vector<std::string> keys;
  while (query.executeStep()) {
    ++rowsRead;
    keys.push_back(query.getColumn(0).getString());
  }
  return keys;
}

namespace {

/// The keys that begin with the prefix lie from it on to the prefix whose last byte is the next, if there is one.
std::optional<std::string> Beyond(std::string prefix) {
  while (!prefix.empty() && static_cast<unsigned char>(prefix.back()) == UCHAR_MAX) prefix.pop_back();
  if (prefix.empty()) return std::nullopt;
  prefix.back() = static_cast<char>(static_cast<unsigned char>(prefix.back()) + 1);
  return prefix;
}

/// The statement of the records of a kind from the prefix on, and before the next prefix if there is one; `tail`
/// follows the conditions.
Statement PrefixQuery(const char* sql, const std::string& kind, const std::string& prefix, const char* tail = "") {
  const std::optional<std::string> beyond = Beyond(prefix);
  Statement query(Format("{0} WHERE kind = ? AND key >= ?{1}{2}", sql, beyond ? " AND key < ?" : "", tail));
  query->bind(1, kind);
  query->bind(2, prefix);
  if (beyond) query->bind(3, *beyond);
  return query;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> BytesFrom(const std::string& kind, const std::string& prefix) {
  for (auto at = touched.lower_bound({kind, prefix}); at != touched.end() && at->first == kind; ++at) {
    if (!at->second.starts_with(prefix)) break;
    WriteIfChanged(*at);
  }
  Statement query =
      PrefixQuery("SELECT key, value, value_at, value_length FROM records", kind, prefix, " ORDER BY key");
  std::vector<std::pair<std::string, std::string>> records;
  while (query->executeStep()) {
    ++rowsRead;
    std::string key = query->getColumn(0).getString();
    std::string bytes = BytesIn(query, 1, kind + " " + key);
    records.emplace_back(std::move(key), std::move(bytes));
  }
  return records;
}

void EraseFrom(const std::string& kind, const std::string& prefix) {
  const auto inRange = [&](const Address& address) {
    return address.first == kind && address.second.starts_with(prefix);
  };
  for (auto at = cache.lower_bound({kind, prefix}); at != cache.end() && inRange(at->first);) {
    touched.erase(at->first);
    flushed.erase(at->first);
    at = Forget(at);
  }
  erasedNow.emplace_back(kind, prefix);
  if (indexes.contains(kind)) {
    for (const auto& [key, bytes] : BytesFrom(kind, prefix)) Reindex({kind, key}, nullptr);
  }
  PrefixQuery("DELETE FROM records", kind, prefix)->exec();
}

}  // namespace Store
