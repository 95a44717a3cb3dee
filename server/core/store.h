// Everything that the server remembers, in SQLite. Values are changed in place: a reference is good until the end of
// the transaction, which saves whatever has changed. An empty value and one that does not exist are the same.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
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
/// For a request that only reads the record. The transaction leaves it out of what it writes out to see whether it has
/// changed, which for a large record costs more than the request itself.
const Schema::Record& ReadRecordLike(const Schema::Record& prototype, const Key& key);
/// The record as it stands, written out now as the transaction saves it, so that a reply of it costs no second writing
/// out. Good until the end of the transaction; nothing may change the record through a reference taken before.
const std::string& SavedBytes(const Schema::Record& prototype, const Key& key);
/// The bytes of a field of the record (its value's, after its tag and length) as the record was last saved, when it is
/// kept parsed and the transaction has not handed it out for a change: a large part handed on as it is stored costs no
/// writing out. None otherwise, or when the record lacks the field.
std::optional<std::string_view> SavedFieldBytes(const Schema::Record& prototype, const Key& key, int field);
/// For a request that only reads the part that the path names (as `detail::PartLike`'s does) and nothing beyond it: of
/// a large record, which is parsed a part at a time, only that part is parsed, and the record holds nothing else that
/// it has not parsed for others.
const Schema::Record& ReadPartLike(const Schema::Record& prototype, const Key& key, std::span<const int64_t> path);
/// The record as `ReadRecordLike` gives it while it is kept, which costs no query, with the fields of those numbers
/// parsed (all for none), and nothing beyond them to be read; null while it is not kept.
const Schema::Record* KeptRecordLike(const Schema::Record& prototype, const Key& key, std::span<const int> fields);
/// Tells the watcher the key of each record of that type that a transaction takes for a change, as it takes it: for
/// what is made of the record and kept beside it, which is then made anew. It may not touch the store.
void WatchChanges(const Schema::Record& prototype, std::function<void(const std::string& key)> watcher);
template <class Record>
void WatchChanges(std::function<void(const std::string& key)> watcher) {
  WatchChanges(Record::default_instance(), std::move(watcher));
}
/// The keys under which something of that kind is stored; numbers come in their order.
std::vector<std::string> KeysOf(const std::string& kind);

/// The record of that type and key: `Store::Get<server::GuildSaveData>(guildId)`. Clear it to delete it.
template <class Record>
Record& Get(const Key& key = {}) {
  return static_cast<Record&>(RecordLike(Record::default_instance(), key));
}

namespace detail {
/// For an accessor that changes one part of the record alone, and hands out that part and nothing that holds it, such
/// as `User::Base()`: the path names a field of the record by its number, then a field of that field, and so on, and
/// after a map that `AddMapParts` keeps apart, a key of it. The transaction writes out what has been handed out, and
/// takes the rest of the record's bytes from those that it last saved, so that a change of a part costs that part and
/// not the whole. What it gives is the whole record, of which nothing beyond the part may change, and only what it has
/// parsed can: a clear or a replacement of a part that it has not parsed finds nothing to clear, leaves nothing that
/// a check could see, and the part comes back from those bytes. So no request is handed this, only the part.
Schema::Record& PartLike(const Schema::Record& prototype, const Key& key, std::span<const int64_t> path);

/// The same of a record of that type: `Store::detail::GetPart<Saved>(id, {Saved::kBaseFieldNumber})`.
template <class Record>
Record& GetPart(const Key& key, std::initializer_list<int64_t> path) {
  return static_cast<Record&>(PartLike(Record::default_instance(), key, path));
}

template <class Accessor>
struct HolderOf;
template <class Holder, class Field>
struct HolderOf<Field* (Holder::*)()> {
  using Type = Holder;
};
}  // namespace detail

/// The number of the field that a record's accessor for a change of a field hands out, such as
/// `&data::GameData::mutable_shop`, for the path of a part: found once, so that a part is named by what hands it out.
/// The field is a record, or repeated.
template <auto MutableField>
int64_t FieldNumberOf() {
  static const int64_t number = [] {
    typename detail::HolderOf<decltype(MutableField)>::Type probe;
    auto* field = (probe.*MutableField)();
    if constexpr (requires { field->Add(); }) field->Add();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    probe.GetReflection()->ListFields(probe, &fields);
    if (fields.size() != 1) throw std::logic_error("no field of " + probe.GetTypeName() + " alone");
    return int64_t{fields.front()->number()};
  }();
  return number;
}

template <class Record>
const Record& Read(const Key& key = {}) {
  return static_cast<const Record&>(ReadRecordLike(Record::default_instance(), key));
}

/// The part of the record that the path names, and nothing beyond it: `Store::ReadPart<Saved>(id,
/// {Saved::kBaseFieldNumber})`.
template <class Record>
const Record& ReadPart(const Key& key, std::initializer_list<int64_t> path) {
  return static_cast<const Record&>(ReadPartLike(Record::default_instance(), key, path));
}

template <class Record>
const Record* ReadIfKept(const Key& key, std::initializer_list<int> fields = {}) {
  return static_cast<const Record*>(KeptRecordLike(Record::default_instance(), key, fields));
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

/// The keys and the stored bytes of the records of that kind whose keys are texts that begin with `prefix`, in the
/// order of keys, as the transaction has them: for many small records that are read together, in one query.
std::vector<std::pair<std::string, std::string>> BytesFrom(const std::string& kind, const std::string& prefix);
/// Deletes the records of that kind whose keys begin with `prefix`, in one statement.
void EraseFrom(const std::string& kind, const std::string& prefix);

/// The records of that type whose keys begin with `prefix`, in the order of keys; see `BytesFrom`.
template <class Record>
std::vector<Record> ReadFrom(const std::string& prefix) {
  std::vector<Record> records;
  for (const auto& [key, bytes] : BytesFrom(Record::descriptor()->full_name(), prefix)) {
    if (!records.emplace_back().ParseFromString(bytes)) throw std::runtime_error("damaged " + key);
  }
  return records;
}

template <class Record>
void EraseFrom(const std::string& prefix) {
  EraseFrom(Record::descriptor()->full_name(), prefix);
}

/// Stores the record under that key as these bytes, which must give it: they may be several records one after the
/// other, which the schema merges. For making many at once without writing out each.
void Put(const Schema::Record& record, const Key& key, const std::string& bytes);

// For what the schema has no record: a JSON value, null at first, and a number, 0 at first.
Json& Note(const std::string& kind, const Key& key = {});
int64_t& Number(const std::string& kind, const Key& key = {});
/// Sets the number to 0 as `Number` would, but reads it neither from the database nor into the records kept unless it
/// is kept already: for numbers that mostly hold nothing, as those of an object that leaves the camp, each of which,
/// read and kept, cost a merge more than its own work and pushed others out of the records kept.
void ClearNumber(const std::string& kind, const Key& key);

// Indexes, which find records by what they hold without reading the others: each is kept beside the records of one
// kind and written with them, so that it rolls back with them too. A query sees the records that its transaction has
// made, as they were at its first query of that kind, and the others as they were before the transaction; all are
// indexed as they are when it is saved. A world that lacks an index, or has it in another version, is walked once as
// the server starts.

/// What an index holds for a record: a number or a text.
using Value = std::variant<int64_t, std::string>;

namespace detail {
using Values = std::function<std::vector<Value>(const Schema::Record&)>;
using Part = std::function<std::optional<std::pair<std::string, int64_t>>(const Schema::Record&)>;
void AddIndex(const std::string& name, int version, const Schema::Record& prototype, Values values,
              std::vector<int> reads);
void AddTotal(const std::string& name, int version, const Schema::Record& prototype, Part part, std::vector<int> reads);
}  // namespace detail

// `reads`, when it is given, holds the numbers of the record's fields that the function reads, and it reads no other:
// a change of a record that hands out none of them leaves its values as they are, without asking the function.

/// Finds each record of that type under the values that the function gives for it.
template <class Record>
void AddIndex(const std::string& name, int version, std::function<std::vector<Value>(const Record&)> values,
              std::vector<int> reads = {}) {
  detail::AddIndex(
      name, version, Record::default_instance(),
      [values](const Schema::Record& record) { return values(static_cast<const Record&>(record)); }, std::move(reads));
}
/// An index of groups by the sum of what their records add: the function gives a record's group and its number, or
/// nothing. A group is in it while one of its records is.
template <class Record>
void AddTotal(const std::string& name, int version,
              std::function<std::optional<std::pair<std::string, int64_t>>(const Record&)> part,
              std::vector<int> reads = {}) {
  detail::AddTotal(
      name, version, Record::default_instance(),
      [part](const Schema::Record& record) { return part(static_cast<const Record&>(record)); }, std::move(reads));
}

/// The record's bytes as they are saved: maps in the order of their keys.
std::string BytesOf(const Schema::Record& record);

namespace detail {
/// A map of records whose entries are written out apart: the bytes of a key's entry as the map's holder is written out
/// with that entry alone, or nothing when the map lacks the key.
struct MapParts {
  std::function<std::optional<std::string>(const Schema::Record& holder, int64_t key)> entry;
  std::function<void(Schema::Record& holder, int64_t key)> erase;
};
void AddMapParts(const Schema::Record& prototype, std::vector<int64_t> path, MapParts parts);
}  // namespace detail

/// Keeps apart the entries of the map of records that the path of field numbers leads to in a record of that type, so
/// that `detail::GetPart` can hand out one entry of it, by its key, and the transaction writes out that entry alone.
template <class Record, class Holder, class MapKey, class Value>
void AddMapParts(std::vector<int64_t> path, const google::protobuf::Map<MapKey, Value>& (Holder::*map)() const,
                 google::protobuf::Map<MapKey, Value>* (Holder::*mutableMap)()) {
  // Keys that keep their order as 64-bit numbers.
  static_assert(std::is_same_v<MapKey, int32_t> || std::is_same_v<MapKey, uint32_t> || std::is_same_v<MapKey, int64_t>);
  detail::AddMapParts(Record::default_instance(), std::move(path),
                      {[map, mutableMap](const Schema::Record& holder, int64_t key) -> std::optional<std::string> {
                         const auto& entries = (static_cast<const Holder&>(holder).*map)();
                         const auto found = entries.find(static_cast<MapKey>(key));
                         if (found == entries.end()) return std::nullopt;
                         Holder alone;
                         (*(alone.*mutableMap)())[found->first] = found->second;
                         return BytesOf(alone);
                       },
                       [mutableMap](Schema::Record& holder, int64_t key) {
                         ((static_cast<Holder&>(holder).*mutableMap)())->erase(static_cast<MapKey>(key));
                       }});
}

/// Fills the indexes that the world lacks, or has in another version, after they have all been added.
void FillIndexes();
/// The keys that the index holds under that value, in the order of keys (numbers in theirs), after `after` (or from it
/// on, with `orEqual`).
std::vector<std::string> KeysAt(const std::string& index, const Value& value, size_t count,
                                const std::optional<std::string>& after = {}, bool orEqual = false);
/// The next value that the index holds above `value`, or below it; with `orEqual`, `value` too.
std::optional<Value> NextValue(const std::string& index, const Value& value, bool upward, bool orEqual = false);
/// The values under which the index holds that key, lowest first.
std::vector<Value> ValuesOf(const std::string& index, const Key& key);
/// Visits the keys from `from` on in the order of their values, upward or downward, those of one value in the order
/// of keys, until the visitor gives false.
void Walk(const std::string& index, const Value& from, bool upward,
          const std::function<bool(const std::string& key, const Value& value)>& visit);

/// The pieces of a text, of none to three bytes, under which an index finds the texts that hold it.
std::vector<Value> PiecesOf(const std::string& text);
/// Its suffixes that are longer than a piece, under which an index finds the texts that hold a longer text.
std::vector<Value> SuffixesOf(const std::string& text);
/// The keys whose texts hold `text`: `pieces` indexes the `PiecesOf` their texts, `suffixes` their `SuffixesOf` and
/// `whole` the texts themselves. Lowest keys first, at most `count`. The work follows the texts that hold it, not the
/// number of keys: when fewer than `count` hold it, it reads those alone, whatever texts are made to hold all its
/// pieces but not itself; when more do, it stops after some hundreds of look-ups among such texts, and the first in the
/// order of suffixes fill up the rest.
std::vector<std::string> KeysHolding(const std::string& pieces, const std::string& suffixes, const std::string& whole,
                                     const std::string& text, size_t count);

/// How many records and rows of indexes have been handed out so far: what a request costs, without a clock.
uint64_t RowsRead();
/// The bytes of records written out so far, to be compared, saved or sent as replies: for a large record, what costs a
/// request most.
uint64_t BytesWrittenOut();
/// Counts a reply among them.
void CountWrittenOut(size_t bytes);
/// The bytes of records parsed so far for the requests that read them: what reading a large record costs a request,
/// which a record handed on as it is stored does not.
uint64_t BytesParsed();
/// The pages of the database that the server's connection has looked at so far, from its memory or the file: what a
/// request costs the database, without a clock.
int64_t PagesRead();
/// About what the parsed values that are kept between transactions hold in memory, as they are and as saved, beside
/// those kept whatever the others hold.
size_t CachedBytes();
/// Keeps the record in memory once it is read, whatever the others hold and beyond the bytes given to `Open`, until
/// `LetGo`: for the saved game of a player at play, which nearly each of his requests reads, so that it is neither
/// read from the database again nor laid out in its parts at each of them, and the other records are not let go of
/// for it. What a transaction parsed of it still goes after it as of any other record. Neither waits for a
/// transaction, and a failed one forgets it as any other, to be read again as it was saved.
void Keep(const Schema::Record& prototype, const Key& key);
void LetGo(const Schema::Record& prototype, const Key& key);
template <class Record>
void Keep(const Key& key) {
  Keep(Record::default_instance(), key);
}
template <class Record>
void LetGo(const Key& key) {
  LetGo(Record::default_instance(), key);
}
/// What the records kept so hold, counted as `CachedBytes`.
size_t KeptBytes();
/// What the values that indexes hold for the keys asked for, kept until they change, hold in memory.
size_t KnownValuesBytes();

/// How often the log's last pages were written back while the server's transactions were held off, since the last
/// look, and the most pages that one such hold wrote back into the database since it was last synced, which the hold's
/// sync waits for.
struct LogHolds {
  int64_t holds = 0;
  /// How often the log was found written back whole between two transactions, which starts it again with no hold.
  int64_t gaps = 0;
  int64_t mostUnsynced = 0;
  /// The longest that one held them off, which waits for the disk.
  std::chrono::nanoseconds longest{};
};
LogHolds TakeLogHolds();
/// The pages that the transactions have given the log so far, which the disk takes twice: what a request costs it.
int64_t PagesLogged();
/// The bytes of the log's file, and the most that it is to hold: a transaction that writes more, such as one that makes
/// a thousand accounts (70 MB), grows it beyond, and each start of the log from its beginning cuts it back a piece at a
/// time.
struct LogSize {
  int64_t bytes = 0;
  int64_t most = 0;
};
LogSize LogFileSize();

/// 1, 2, 3... for each name.
inline int64_t NextId(const std::string& name) { return ++Number("last id", name); }

/// Runs the action once the transaction has been saved, and never if it is not.
void AfterCommit(std::function<void()> action);

/// Throws when the file is no database, or another server uses it. The log of changes is written back into the
/// database as it goes, on a thread of its own, and starts again from its beginning once it holds much of
/// `mostLogBytes`, a file that has outgrown them being cut then. The parsed records kept between transactions hold
/// about `mostCachedBytes` at most, and the values of indexes kept for the keys asked for `mostKnownBytes`.
void Open(const std::filesystem::path& file, size_t mostLogBytes, size_t mostCachedBytes, size_t mostKnownBytes);
void Close();
/// A transaction fails, and saves nothing, when a record that it writes out in parts holds a change of a field beyond
/// the parts handed out for a change, which writing it out in parts would lose. With `on`, each record that a
/// transaction writes out in parts is also written out whole, and the transaction fails when the two differ: for test
/// servers, whose every request then proves the parts, at the cost of the whole. `failed` is told what failed, the
/// field named, before the transaction throws it.
void CheckParts(bool on, std::function<void(const std::string& what)> failed = {});
/// Saves all that the work changes or, when it throws, nothing.
void Transact(const std::function<void()>& work);

}  // namespace Store
