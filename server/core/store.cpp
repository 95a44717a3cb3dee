#include "server/core/store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "base/debug.h"
#include "base/strings.h"

namespace Store {
namespace {

/// Parsed values are kept between transactions, up to about this many.
constexpr size_t kMostCached = 512;
/// A server that was killed a moment ago may still hold the file.
constexpr int kLockPatienceMs = 1000;

using RecordPointer = std::unique_ptr<Schema::Record>;
/// The kind and the key.
using Address = std::pair<std::string, std::string>;

struct Entry {
  std::string saved;
  std::variant<RecordPointer, Json, int64_t> value;
};

std::unique_ptr<SQLite::Database> database;
std::map<Address, Entry> cache;
std::set<Address> touched;
std::vector<std::function<void()>> afterCommit;

/// Maps are written in the order of their keys, so that an unchanged record gives the same bytes.
std::string ToBytes(const RecordPointer& record) {
  std::string bytes;
  {
    google::protobuf::io::StringOutputStream stream(&bytes);
    google::protobuf::io::CodedOutputStream output(&stream);
    output.SetSerializationDeterministic(true);
    if (!record->SerializeToCodedStream(&output)) throw std::runtime_error("cannot save " + record->GetTypeName());
  }
  return bytes;
}

std::string ToBytes(const Json& note) { return note.IsNull() ? "" : note.Dump(); }

std::string ToBytes(int64_t number) { return number == 0 ? "" : std::to_string(number); }

SQLite::Statement Prepare(const char* sql, const Address& address) {
  SQLite::Statement statement(*database, sql);
  statement.bind(1, address.first);
  statement.bind(2, address.second);
  return statement;
}

std::string Read(const Address& address) {
  SQLite::Statement query = Prepare("SELECT value FROM records WHERE kind = ? AND key = ?", address);
  return query.executeStep() ? query.getColumn(0).getString() : "";
}

void Write(const Address& address, const std::string& bytes) {
  if (bytes.empty()) {
    Prepare("DELETE FROM records WHERE kind = ? AND key = ?", address).exec();
    return;
  }
  SQLite::Statement replace = Prepare("REPLACE INTO records VALUES (?, ?, ?)", address);
  replace.bindNoCopy(3, bytes.data(), static_cast<int>(bytes.size()));
  replace.exec();
}

void WriteIfChanged(const Address& address) {
  Entry& entry = cache.at(address);
  std::string bytes = std::visit([](const auto& value) { return ToBytes(value); }, entry.value);
  if (bytes == entry.saved) return;
  Write(address, bytes);
  entry.saved = std::move(bytes);
}

template <class Value>
Value& Touch(const Address& address, const auto& fromBytes) {
  auto found = cache.find(address);
  if (found == cache.end()) {
    const std::string bytes = Read(address);
    found = cache.emplace(address, Entry{bytes, Value(fromBytes(bytes))}).first;
  }
  touched.insert(address);
  return std::get<Value>(found->second.value);
}

}  // namespace

Schema::Record& RecordLike(const Schema::Record& prototype, const Key& key) {
  return *Touch<RecordPointer>({prototype.GetTypeName(), key.text}, [&](const std::string& bytes) {
    RecordPointer record(prototype.New());
    if (!Schema::ParseInto(*record, bytes))
      throw std::runtime_error("damaged " + record->GetTypeName() + " " + key.text);
    return record;
  });
}

Json& Note(const std::string& kind, const Key& key) {
  return Touch<Json>({kind, key.text},
                     [](const std::string& text) { return text.empty() ? Json() : Json::Parse(text); });
}

int64_t& Number(const std::string& kind, const Key& key) {
  return Touch<int64_t>({kind, key.text},
                        [](const std::string& text) { return Strings::Parse<int64_t>(text).value_or(0); });
}

std::vector<std::string> KeysOf(const std::string& kind) {
  for (const Address& address : touched) {
    if (address.first == kind) WriteIfChanged(address);
  }
  SQLite::Statement query(*database, "SELECT key FROM records WHERE kind = ? ORDER BY length(key), key");
  query.bind(1, kind);
  std::vector<std::string> keys;
  while (query.executeStep()) keys.push_back(query.getColumn(0).getString());
  return keys;
}

void AfterCommit(std::function<void()> action) { afterCommit.push_back(std::move(action)); }

void Open(const std::filesystem::path& file) try {
  database =
      std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kLockPatienceMs);
  // The lock is held for good, because the cache would miss another writer's changes.
  database->exec(
      "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
      "BEGIN EXCLUSIVE;"
      "CREATE TABLE IF NOT EXISTS records (kind TEXT, key TEXT, value BLOB, PRIMARY KEY (kind, key));"
      "COMMIT");
} catch (const SQLite::Exception& failure) {
  throw std::runtime_error(Format("cannot use {0}: {1}", file.string(), failure.what()));
}

void Close() {
  cache.clear();
  database.reset();
}

void Transact(const std::function<void()>& work) {
  try {
    SQLite::Transaction transaction(*database);
    work();
    std::ranges::for_each(touched, WriteIfChanged);
    transaction.commit();
  } catch (...) {
    for (const Address& address : std::exchange(touched, {})) cache.erase(address);
    afterCommit.clear();
    throw;
  }
  touched.clear();
  if (cache.size() > kMostCached) cache.clear();
  for (const auto& action : std::exchange(afterCommit, {})) Debug::Contain(action);
}

}  // namespace Store
