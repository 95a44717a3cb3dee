// The records' rows in the database: the statements kept for the next call, the keys bound as numbers where they
// are numbers, and each record's bytes read and written, in place where only some of them change.
#include "server/core/store/internal.h"

#include <sqlite3.h>

#include <cstring>

#include "base/format.h"

namespace Store::internal {

/// A record of at least this many bytes is stored with room before and after them, a sixteenth of them on each side
/// within bounds, so that a change of its length writes the pages of the bytes that move rather than all of its own
/// and the list of free pages: a saved game of 68 KB that changed its length by two bytes gave the store's log 19 or 20
/// pages. Its bytes begin `kLeastAt` in at least, so that the number of where they begin keeps its size in the row,
/// which is then changed where it lies.
constexpr size_t kRoomFrom = 8192;
constexpr size_t kLeastRoom = 1024, kMostRoom = 16384;
constexpr size_t kLeastAt = 128;

/// Begins the transaction under way in the database, once.
void Begin() {
  if (!transacting || std::exchange(begun, true)) return;
  Statement("BEGIN")->exec();
}

/// Keys that are numbers are kept as numbers, so that they sort in their order.
bool IsNumber(const std::string& key) {
  constexpr size_t kMostDigits = 18;
  return !key.empty() && key.size() <= kMostDigits && (key == "0" || key[0] != '0') &&
         std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; });
}

void BindKey(SQLite::Statement& statement, int at, const std::string& key) {
  if (IsNumber(key)) {
    statement.bind(at, static_cast<int64_t>(std::stoll(key)));
  } else {
    statement.bind(at, key);
  }
}

void BindValue(SQLite::Statement& statement, int at, const Value& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) {
    statement.bind(at, *number);
  } else {
    statement.bind(at, std::get<std::string>(value));
  }
}

Value ValueOf(const SQLite::Column& column) {
  if (column.isInteger()) return column.getInt64();
  return column.getString();
}

/// The record's bytes in a row of `value, value_at, value_length` from that column on: the whole value, or those of a
/// record stored with room around them.
std::string BytesIn(SQLite::Statement& query, int column, const std::string& key) {
  const SQLite::Column value = query.getColumn(column);
  const auto* data = static_cast<const char*>(value.getBlob());
  const auto size = static_cast<int64_t>(value.getBytes());
  if (query.getColumn(column + 1).isNull()) return std::string(data, size);
  const int64_t at = query.getColumn(column + 1).getInt64(), length = query.getColumn(column + 2).getInt64();
  if (at < 0 || length < 0 || at > size - length) throw std::runtime_error("damaged " + key);
  return std::string(data + at, length);
}

/// A kept statement with the address bound.
Statement Prepare(const char* sql, const Address& address) {
  Statement statement(sql);
  statement->bind(1, address.first);
  statement->bind(2, address.second);
  return statement;
}

std::string Read(const Address& address) {
  Statement query = Prepare("SELECT value, value_at, value_length FROM records WHERE kind = ? AND key = ?", address);
  return query->executeStep() ? BytesIn(query, 0, address.first + " " + address.second) : "";
}

/// The room on each side of the bytes of a record stored with room: a sixteenth of them, within bounds.
size_t RoomFor(size_t bytes) { return std::clamp(bytes / 16, kLeastRoom, kMostRoom); }

void Write(const Address& address, const std::string& bytes) {
  if (bytes.empty()) {
    Prepare("DELETE FROM records WHERE kind = ? AND key = ?", address)->exec();
    return;
  }
  // In place, where it stands: a replace deletes the row and adds it anew at the table's end, which writes the pages of
  // both places and of the key's index, three for a number, where a change in place writes one.
  Statement replace = Prepare(
      "INSERT INTO records (kind, key, value, value_at, value_length) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (kind, key) DO UPDATE SET "
      "value = excluded.value, value_at = excluded.value_at, value_length = excluded.value_length",
      address);
  if (bytes.size() < kRoomFrom) {
    replace->bindNoCopy(3, bytes.data(), static_cast<int>(bytes.size()));
    replace->bind(4);
    replace->bind(5);
    replace->exec();
    return;
  }
  const size_t room = RoomFor(bytes.size());
  std::string stored(kLeastAt + room, '\0');
  stored += bytes;
  stored.append(room, '\0');
  replace->bindNoCopy(3, stored.data(), static_cast<int>(stored.size()));
  replace->bind(4, static_cast<int64_t>(kLeastAt + room));
  replace->bind(5, static_cast<int64_t>(bytes.size()));
  replace->exec();
}

/// The places, from the beginning up to `to`, where `now` differs from `old` at the same places, or `old` has none, in
/// pieces of 64 bytes, those less than 512 apart together.
std::vector<std::pair<size_t, size_t>> Differences(std::string_view old, std::string_view now, size_t to) {
  constexpr size_t kPiece = 64, kGap = 512;
  std::vector<std::pair<size_t, size_t>> differences;
  for (size_t at = 0; at < to; at += kPiece) {
    const size_t length = std::min(kPiece, to - at);
    if (at + length <= old.size() && std::memcmp(old.data() + at, now.data() + at, length) == 0) continue;
    if (!differences.empty() && at - differences.back().second <= kGap) {
      differences.back().second = at + length;
    } else {
      differences.emplace_back(at, at + length);
    }
  }
  return differences;
}

/// Writes only the pieces of the bytes that differ from those stored: a move on the camp changes some dozens of bytes
/// of a saved game of 68 KB, all of whose pages the log would otherwise take at each change. A record that changes its
/// length keeps its place when it is stored with room around its bytes: those before the change are written at a new
/// beginning, or those after it at a new end, whichever are fewer, as the room allows, since all of them move. A change
/// of a cell near the camp's beginning writes a page or two of it, and one near its middle half of them. False when it
/// cannot.
bool WriteDifferences(const Address& address, const std::string& stored, const std::string& bytes,
                      const std::vector<std::pair<size_t, size_t>>* differences, std::optional<Stored>* where) {
  std::optional<Stored> unknown;
  std::optional<Stored>& known = where ? *where : unknown;
  // Known again only once the bytes are written.
  const std::optional<Stored> was = std::exchange(known, std::nullopt);
  if (stored.empty() || bytes.empty()) return false;
  int64_t row = 0;
  std::optional<int64_t> at;
  if (was && was->length == stored.size()) {
    // The transaction begins in the database all the same, which the blob's writes belong to.
    Begin();
    row = was->row;
    at = was->at;
  } else {
    Statement query = Prepare("SELECT rowid, value_at, value_length FROM records WHERE kind = ? AND key = ?", address);
    if (!query->executeStep()) return false;
    row = query->getColumn(0).getInt64();
    if (!query->getColumn(1).isNull()) {
      // Not what the cache holds, which it should: written anew.
      if (std::cmp_not_equal(query->getColumn(2).getInt64(), stored.size())) return false;
      at = query->getColumn(1).getInt64();
    }
  }
  if (!at && bytes.size() != stored.size()) return false;
  std::vector<std::pair<size_t, size_t>> writes;  // of the bytes
  int64_t begin = at.value_or(0);
  {
    sqlite3_blob* blob = nullptr;
    const int opened = sqlite3_blob_open(database->getHandle(), "main", "records", "value", row, 1, &blob);
    const std::unique_ptr<sqlite3_blob, decltype(&sqlite3_blob_close)> closer(blob, &sqlite3_blob_close);
    if (opened != SQLITE_OK) return false;
    const int64_t capacity = sqlite3_blob_bytes(blob);
    if (at ? *at + static_cast<int64_t>(stored.size()) > capacity : std::cmp_not_equal(capacity, stored.size())) {
      return false;
    }
    if (bytes.size() == stored.size()) {
      writes = differences ? *differences : Differences(stored, bytes, bytes.size());
    } else {
      // The bytes that end both alike.
      constexpr size_t kPiece = 64;
      const size_t most = std::min(stored.size(), bytes.size());
      size_t same = 0;
      while (same + kPiece <= most && std::memcmp(stored.data() + stored.size() - same - kPiece,
                                                  bytes.data() + bytes.size() - same - kPiece, kPiece) == 0) {
        same += kPiece;
      }
      while (same < most && stored[stored.size() - 1 - same] == bytes[bytes.size() - 1 - same]) ++same;
      const size_t head = bytes.size() - same;
      std::vector<std::pair<size_t, size_t>> keepingBegin = Differences(stored, bytes, head);
      if (same > 0) keepingBegin.emplace_back(head, bytes.size());
      size_t keepingBeginBytes = 0;
      for (const auto& [from, to] : keepingBegin) keepingBeginBytes += to - from;
      const int64_t end = begin + static_cast<int64_t>(stored.size());
      const int64_t newBegin = end - static_cast<int64_t>(bytes.size());
      const bool beginFits = begin + static_cast<int64_t>(bytes.size()) <= capacity;
      const bool endFits = newBegin >= static_cast<int64_t>(kLeastAt);
      if (endFits && (!beginFits || head < keepingBeginBytes)) {
        begin = newBegin;
        if (head > 0) writes.emplace_back(0, head);
      } else if (beginFits) {
        writes = std::move(keepingBegin);
      } else {
        return false;
      }
    }
    for (const auto& [from, to] : writes) {
      if (sqlite3_blob_write(blob, bytes.data() + from, static_cast<int>(to - from), static_cast<int>(begin + from)) !=
          SQLITE_OK) {
        throw std::runtime_error(Format("cannot write {0} {1}", address.first, address.second));
      }
    }
  }
  if (bytes.size() != stored.size()) {
    Statement place("UPDATE records SET value_at = ?, value_length = ? WHERE rowid = ?");
    place->bind(1, begin);
    place->bind(2, static_cast<int64_t>(bytes.size()));
    place->bind(3, row);
    place->exec();
  }
  known = Stored{.row = row, .at = at ? std::optional(begin) : std::nullopt, .length = bytes.size()};
  return true;
}

}  // namespace Store::internal

namespace Store {

int64_t PagesRead() {
  int hits = 0, misses = 0, most = 0;
  sqlite3_db_status(internal::database->getHandle(), SQLITE_DBSTATUS_CACHE_HIT, &hits, &most, 0);
  sqlite3_db_status(internal::database->getHandle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &most, 0);
  return int64_t{hits} + misses;
}

}  // namespace Store
