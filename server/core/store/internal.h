// What the parts of the store share: the database and its statements, the records kept between transactions with
// their parts, the indexes' definitions, and what each part of the store gives the others.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/json.h"
#include "platform/files.h"
#include "server/core/store.h"

namespace Store::internal {

/// Values are kept between transactions, up to about this many, and about the bytes given to `Open`, and the least
/// lately used go first, one at a time: reading a player's saved game again at each request of his cost more than the
/// request itself did, and letting hundreds go at once held the server's thread 100 to 200 ms.
constexpr size_t kMostCached = 1 << 16;
/// What a value holds for each byte that it is saved as when it is parsed, its bytes among them, and for itself: the
/// saved games that 450 logins had read, counted at 4 bytes for each saved byte, held the server at 4.7 times what they
/// were counted. Of a record parsed a part at a time, its bytes count one each and its parts parsed the rest.
constexpr size_t kHeldPerSavedByte = 20;
constexpr size_t kHeldPerEntry = 256;
/// For each part that a record is laid out in, such as a field of its game; an entry of a map kept apart, such as a
/// cell of a camp, counts its place.
constexpr size_t kHeldPerPart = 160;
/// A server that was killed a moment ago may still hold the file.
constexpr int kLockPatienceMs = 1000;

using RecordPointer = std::unique_ptr<Schema::Record>;
/// The kind and the key.
using Address = std::pair<std::string, std::string>;
/// An address to look up, which copies neither the kind's long name nor the key.
using AddressView = std::pair<std::string_view, std::string_view>;

/// Orders addresses as their pairs do, and views of them alike, so that a look-up builds no address.
struct AddressOrder {
  using is_transparent = void;
  template <class Left, class Right>
  bool operator()(const Left& left, const Right& right) const {
    const int kind = std::string_view(left.first).compare(std::string_view(right.first));
    return kind != 0 ? kind < 0 : std::string_view(left.second) < std::string_view(right.second);
  }
};

/// A part of a record as it was last written out: a field of a record, or an entry of a map that is kept apart. While
/// it is laid out, its bytes lie at `offset` in those of the part that holds it (after that part's tag and length),
/// and `header` of them are its own tag and length; a split part is written out from its parts, and an entry of a map
/// kept apart has `map`. What a transaction has handed out is marked up to the top, and written out again.
struct Piece {
  enum class Mark { kNone, kWithin, kWhole };
  /// How much of the part the parsed record holds: a large record is parsed a part at a time, as requests ask for
  /// them, and the parts that it does not hold are taken from the bytes last saved.
  enum class Load { kWhole, kWithin, kNone };
  /// Where an entry of a map kept apart lies in the map's bytes.
  struct Place {
    int64_t key = 0;
    size_t offset = 0, length = 0;
  };

  size_t offset = 0, length = 0, header = 0;
  bool laidOut = false;
  bool split = false;
  Mark mark = Mark::kNone;
  Load load = Load::kWhole;
  /// By field number.
  std::map<int64_t, Piece> parts;
  /// For a map kept apart: its entries in the order of their keys, and the keys handed out. A map may have thousands
  /// of entries, whose places are walked at each writing out.
  const detail::MapParts* map = nullptr;
  std::vector<Place> entries;
  std::set<int64_t> marked;
  /// For a map kept apart that is held within: the keys whose entries the record holds, or has let go of.
  std::set<int64_t> loaded;
};

/// What an index holds for a record: its values, or its group and number in a total.
using Part = std::optional<std::pair<std::string, int64_t>>;
using Indexed = std::variant<std::vector<Value>, Part>;

/// Where a record's bytes lie in its row, as last written or looked up: the row, the place of its bytes in its value
/// when it is stored with room around them, and their length.
struct Stored {
  int64_t row = 0;
  std::optional<int64_t> at;
  size_t length = 0;
};

struct Entry {
  std::string saved;
  /// Once a change has looked it up, and until the record is written anew: each change of a saved game looked it up
  /// again, a statement that read the row's 68 KB through to its last columns.
  std::optional<Stored> stored;
  /// How `saved` is made of the record's parts.
  Piece pieces;
  /// Whether the record is parsed a part at a time, and let go of again after its transactions.
  bool byParts = false;
  std::variant<RecordPointer, Json, int64_t> value;
  /// How often the value has been handed out to be changed, and how often that was when `saved` was last made from
  /// it: while the two agree, `saved` is the value as it stands.
  uint64_t handedOut = 0;
  std::optional<uint64_t> savedAt;
  /// Its share of `cachedBytes`, and its place among those used lately; or, while it is kept whatever the bytes of the
  /// others (`Store::Keep`), its share of `keptBytes` and its place among those kept.
  size_t held = 0;
  std::list<Address>::iterator used;
  bool kept = false;
  /// What each index of its kind holds for it, in their order, once known: as `saved` was indexed.
  std::vector<std::optional<Indexed>> indexed;
};

struct Index {
  std::string name;
  int version = 0;
  const Schema::Record* prototype = nullptr;
  detail::Values values;  ///< Or
  detail::Part part;      ///< for a total.
  /// The fields that they read, or none for any.
  std::vector<int> reads;
};

inline std::unique_ptr<SQLite::Database> database;
/// Held for good, because the cache would miss another writer's changes.
inline std::optional<Files::FileLock> lockFile;

/// Held by the server's thread through each of its transactions, and by the thread that writes the log back while it
/// writes back the last of it.
inline std::mutex writing;
/// The pages in the log after the last transaction, and all that the transactions have given it.
inline std::atomic<int64_t> pagesInLog = 0;
inline std::atomic<int64_t> pagesLogged = 0;

/// The size to which the server's connection cuts the log's file when it starts again from its beginning.
inline int64_t cutTo = 0;
inline bool transacting = false;
/// Whether the transaction under way has begun in the database, which it does at its first statement: one that finds
/// all that it reads kept parsed and changes nothing, as a world line does, costs no statement at all.
inline bool begun = false;
using Cache = std::map<Address, Entry, AddressOrder>;
inline Cache cache;
/// Of the views of an address, whatever holds them.
struct AddressHash {
  size_t operator()(AddressView address) const {
    const size_t kind = std::hash<std::string_view>()(address.first);
    return kind ^ (std::hash<std::string_view>()(address.second) + 0x9e3779b97f4a7c15 + (kind << 6) + (kind >> 2));
  }
};
/// The entries of the cache by their addresses, which the views name as the cache holds them: a look-up in the cache,
/// which every record that a request reads makes, walked some twenty of its addresses, each comparing the long names
/// of their kinds, where this hashes the one asked for.
inline std::unordered_map<AddressView, Cache::iterator, AddressHash> cacheByAddress;

inline Cache::iterator Cached(AddressView address) {
  const auto found = cacheByAddress.find(address);
  return found == cacheByAddress.end() ? cache.end() : found->second;
}
/// The entries of the cache, the latest used first, and what they hold together.
inline std::list<Address> byUse;
inline size_t cachedBytes = 0, mostCachedBytes = 0;
/// The addresses of the records kept whatever the others hold (`Store::Keep`), the entries of those of them that the
/// cache holds, which never go for the others, and what those hold together.
inline std::set<Address, AddressOrder> keptAlways;
inline std::list<Address> kept;
inline size_t keptBytes = 0;
/// What the values of the indexes kept for the keys asked for may hold.
inline size_t mostKnownBytes = 0;
inline std::set<Address, AddressOrder> touched;
/// What this transaction has put or erased without handing it out, which a read may have kept since: a rollback must
/// forget it as it forgets what was handed out.
inline std::set<Address> putNow;
inline std::vector<Address> erasedNow;  ///< The kind and the prefix of the keys.
/// The records parsed by parts of which the transaction under way has parsed something.
inline std::set<Address, AddressOrder> parsedNow;
/// What a query has saved of what this transaction has made. It is saved again at the end, but not for the next query.
inline std::set<Address> flushed;
inline std::vector<std::function<void()>> afterCommit;
/// By the kind of record.
inline std::map<std::string, std::vector<Index>> indexes;
/// By the kind of record and the path to the map.
inline std::map<std::string, std::map<std::vector<int64_t>, detail::MapParts>> mapParts;
/// By their text, which a look-up takes as it is given, without a copy.
inline std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> statements;
inline bool checkingParts = false;
/// What a failed check of the parts does; it throws when there is nothing.
inline std::function<void(const std::string& what)> failedCheck;
[[noreturn]] void FailCheck(const std::string& what);
inline uint64_t rowsRead = 0;
inline uint64_t bytesWrittenOut = 0;
inline uint64_t bytesParsed = 0;

void Begin();

/// A statement kept for the next call. It is reset when the holder goes, since a read left open would keep the log
/// from ever being written back into the database.
class Statement {
 public:
  explicit Statement(std::string_view sql) {
    Begin();
    auto kept = statements.find(sql);
    if (kept == statements.end()) {
      std::string text(sql);
      auto statement = std::make_unique<SQLite::Statement>(*database, text);
      kept = statements.emplace(std::move(text), std::move(statement)).first;
    }
    statement_ = kept->second.get();
    statement_->clearBindings();
  }
  Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
  Statement(const Statement&) = delete;
  ~Statement() {
    if (statement_) statement_->tryReset();
  }
  operator SQLite::Statement&() { return *statement_; }
  SQLite::Statement* operator->() { return statement_; }

 private:
  SQLite::Statement* statement_;
};

// The rows of the records in the database (rows.cpp).

bool IsNumber(const std::string& key);
void BindKey(SQLite::Statement& statement, int at, const std::string& key);
void BindValue(SQLite::Statement& statement, int at, const Value& value);
Value ValueOf(const SQLite::Column& column);
/// The record's bytes in a row of `value, value_at, value_length` from that column on.
std::string BytesIn(SQLite::Statement& query, int column, const std::string& key);
/// A kept statement with the address bound.
Statement Prepare(const char* sql, const Address& address);
std::string Read(const Address& address);
void Write(const Address& address, const std::string& bytes);
/// Writes only the pieces of the bytes that differ from those stored; false when it cannot.
/// `where` is where the bytes lie when it is known, and becomes where they lie after.
bool WriteDifferences(const Address& address, const std::string& stored, const std::string& bytes,
                      const std::vector<std::pair<size_t, size_t>>* differences = nullptr,
                      std::optional<Stored>* where = nullptr);

// The parts of records (parts.cpp).

/// The saved bytes of the parts that a piece's record holds parsed, and what the piece is laid out in.
struct Held {
  size_t parts = 0, places = 0, parsed = 0;
};
void AddHeld(const Piece& piece, Held& held);
void AppendBytes(const Schema::Record& record, std::string& bytes);
void AppendField(Schema::Record& record, const google::protobuf::FieldDescriptor* field, Schema::Record& scratch,
                 std::string& bytes);
uint64_t ReadVarint(std::string_view bytes, size_t& at);
bool LayOut(const google::protobuf::Descriptor& type, Piece& piece, std::string_view bytes);
void LayOut(const Schema::Record& record, Piece& piece, std::string_view bytes);
void HoldNone(Piece& piece);
void ParseWhole(Entry& entry);
void ParsePart(Entry& entry, const std::string& kind, std::span<const int64_t> path);
void ParseFields(Entry& entry, const std::string& kind, const std::vector<int>& fields);
bool LetGoOfParsed(Entry& entry);
void ToBytes(Entry& entry, const RecordPointer& record, bool unmark, std::string& bytes);
/// A part handed out that is written out again where it lies in the bytes last saved: where, and its new bytes.
struct InPlace {
  size_t at = 0;
  std::string bytes;
};
bool InPlaceParts(Schema::Record& record, const Piece& piece, size_t base, std::vector<InPlace>& writes);
void Unmark(Piece& piece);
void MarkPart(Piece& pieces, const std::string& kind, const Schema::Record& record, std::span<const int64_t> path);
std::optional<std::vector<int>> HandedOut(const Piece& pieces);
std::string Expected(Schema::Record& record, const Piece& pieces, std::string_view old);
bool GiveExpected(const Schema::Record& record, std::string_view bytes, const std::string& expected);
std::optional<std::string> ChangedOutside(Schema::Record& record, const Piece& piece, std::string_view content,
                                          const std::string& path = {});

// The indexes (indexes.cpp).

void ForgetAllKnown();
void Reindex(const Address& address, const Schema::Record* record);
void Reindex(const Address& address, Entry& entry, const std::optional<std::vector<int>>& handedOut);

// The records kept (cache.cpp).

Cache::iterator Forget(Cache::iterator at);
void Forget(const Address& address);
void ForgetAll();
void WriteIfChanged(const Address& address, bool last = false);
void WriteTouchedOf(const std::string& index);
void LetGoOfParsedNow();

// The log's thread (checkpoints.cpp).

void StartCheckpoints(const std::filesystem::path& file, size_t mostLogBytes);
void StopCheckpoints();
/// The size to which the log's file is cut when it next starts again from its beginning.
int64_t CheckpointsCutTo();

}  // namespace Store::internal
