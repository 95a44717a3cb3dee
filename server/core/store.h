// Everything that the server remembers, in SQLite. Values are changed in place: a reference is good until the end of
// the transaction, which saves whatever has changed. An empty value and one that does not exist are the same.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/json.h"
#include "schema/records.h"

namespace Store {

/// A text or a number.
struct Key {
  Key(std::string text = {}) : text(std::move(text)) {}
  Key(const char* text) : text(text) {}
  template <std::integral Number>
  Key(Number number) : text(std::to_string(number)) {}

  std::string text;
};

Schema::Record& RecordLike(const Schema::Record& prototype, const Key& key);
/// The keys under which something of that kind is stored; numbers come in their order.
std::vector<std::string> KeysOf(const std::string& kind);

/// The record of that type and key: `Store::Get<server::GuildSaveData>(guildId)`. Clear it to delete it.
template <class Record>
Record& Get(const Key& key = {}) {
  return static_cast<Record&>(RecordLike(Record::default_instance(), key));
}

/// Null when there is none.
template <class Record>
Record* Find(const Key& key) {
  Record& record = Get<Record>(key);
  return record.ByteSizeLong() > 0 ? &record : nullptr;
}

template <class Record>
std::vector<Record*> All() {
  std::vector<Record*> records;
  for (const std::string& key : KeysOf(Record::descriptor()->full_name())) records.push_back(&Get<Record>(key));
  return records;
}

// For what the schema has no record: a JSON value, null at first, and a number, 0 at first.
Json& Note(const std::string& kind, const Key& key = {});
int64_t& Number(const std::string& kind, const Key& key = {});

/// 1, 2, 3... for each name.
inline int64_t NextId(const std::string& name) { return ++Number("last id", name); }

/// Runs the action once the transaction has been saved, and never if it is not.
void AfterCommit(std::function<void()> action);

/// Throws when the file is no database, or another server uses it.
void Open(const std::filesystem::path& file);
void Close();
/// Saves all that the work changes or, when it throws, nothing.
void Transact(const std::function<void()>& work);

}  // namespace Store
