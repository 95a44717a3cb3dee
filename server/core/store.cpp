#include "server/core/store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "base/debug.h"
#include "base/format.h"
#include "base/strings.h"
#include "platform/files.h"

namespace Store {
namespace {

/// Parsed values are kept between transactions, up to about this many, and about the bytes given to `Open`, and the
/// least lately used go first, one at a time: a player's saved game takes more than a megabyte parsed, which parsing
/// again and letting go at each request of his cost more than the request itself did, and letting hundreds go at once
/// held the server's thread 100 to 200 ms.
constexpr size_t kMostCached = 1 << 16;
/// What a parsed value holds for each byte that it is saved as, and for itself: the saved games that 450 logins had
/// read, counted at 4 bytes for each saved byte, held the server at 4.7 times what they were counted.
constexpr size_t kHeldPerSavedByte = 20;
constexpr size_t kHeldPerEntry = 256;
/// For each part of a record whose bytes are kept apart, such as a cell of a camp.
constexpr size_t kHeldPerPart = 160;
/// A server that was killed a moment ago may still hold the file.
constexpr int kLockPatienceMs = 1000;
/// How often the log is written back into the database, away from the server's thread, and how soon again while it
/// should start again from its beginning and cannot yet.
constexpr auto kCheckpointPause = std::chrono::milliseconds(500);
constexpr auto kCheckpointSoon = std::chrono::milliseconds(10);
/// Of the log, what may be left to write back while the server writes on before its last pages are written back.
constexpr int64_t kFewPages = 256;
/// The server's transactions are held off while the last pages of the log are written back and the database is synced
/// with them, as long as that takes: what has been written into the database since it was last synced may be at most
/// this, such as the requests of a few turns of a crowd. Before the hold it is synced, and what has come meanwhile
/// written back, again until that is fewer than `kFewUnsynced`, at most `kSyncRounds` times.
constexpr int64_t kMostUnsynced = kFewPages;
constexpr int64_t kFewUnsynced = 32;
constexpr int kSyncRounds = 4;
/// How often the thread tries for a moment between two transactions, `kCheckpointSoon` apart, before it holds them off.
constexpr int kGapTries = 4;
/// The log starts again from its beginning once it holds this share of its limit, in eighths, so that under steady
/// writing its file stays within the limit and is never cut, while it starts again hardly more often than at the limit.
constexpr int64_t kStartAgainEighths = 7;
/// How much of a log that has outgrown its limit each start from its beginning cuts, which holds the server's thread
/// back: freeing a gigabyte of a file at once took some 300 ms.
constexpr int64_t kCutBytes = 32 << 20;
/// A record of at least this many bytes is stored with room before and after them, a sixteenth of them on each side
/// within bounds, so that a change of its length writes the pages of the bytes that move rather than all of its own
/// and the list of free pages: a saved game of 68 KB that changed its length by two bytes gave the store's log 19 or 20
/// pages. Its bytes begin `kLeastAt` in at least, so that the number of where they begin keeps its size in the row,
/// which is then changed where it lies.
constexpr size_t kRoomFrom = 8192;
constexpr size_t kLeastRoom = 1024, kMostRoom = 16384;
constexpr size_t kLeastAt = 128;
/// In bytes: the longest pieces under which an index finds texts.
constexpr size_t kLongestPiece = 3;
/// The look-ups that a search for a longer text makes among the pieces, when more texts hold it than it gives: a
/// text of the longest kind, found 20 times, takes some 300. Texts made to hold all its pieces but not itself cost a
/// few each, and beyond these the first suffixes that begin with it fill up what was not found.
constexpr size_t kMostLeaps = 512;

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

struct Entry {
  std::string saved;
  /// How `saved` is made of the record's parts.
  Piece pieces;
  /// Whether the record is parsed a part at a time, and let go of again after its transactions.
  bool byParts = false;
  std::variant<RecordPointer, Json, int64_t> value;
  /// How often the value has been handed out to be changed, and how often that was when `saved` was last made from
  /// it: while the two agree, `saved` is the value as it stands.
  uint64_t handedOut = 0;
  std::optional<uint64_t> savedAt;
  /// Its share of `cachedBytes`, and its place among those used lately.
  size_t held = 0;
  std::list<Address>::iterator used;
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

std::unique_ptr<SQLite::Database> database;
/// Held for good, because the cache would miss another writer's changes.
std::optional<Files::FileLock> lockFile;

/// Held by the server's thread through each of its transactions, and by the thread that writes the log back while it
/// writes back the last of it.
std::mutex writing;
/// The pages in the log after the last transaction, and all that the transactions have given it.
std::atomic<int64_t> pagesInLog = 0;
std::atomic<int64_t> pagesLogged = 0;

/// Writes the log back into the database on a thread and connection of its own, since that waits for the disk, and
/// the server's thread should not. The log starts again from its beginning only at a transaction that finds all of it
/// written back, which under steady writing seldom happens by itself: once it holds much, this thread writes it back
/// while the server writes on until few pages are left, syncs the database, writes back what came meanwhile, and so on
/// until little is left to sync. When all of it is written back and no transaction is under way, the next starts it
/// again. Otherwise, after a few tries, the thread holds the server's transactions off while it writes back and syncs
/// the last pages, which is none of the server's thread's own work. The next transaction starts the log again, and a
/// file that has outgrown the limit is cut then, a piece at a time.
class Checkpoints {
 public:
  Checkpoints(const std::filesystem::path& file, size_t mostLogBytes)
      : connection_(file.string(), SQLite::OPEN_READWRITE, kLockPatienceMs),
        log_(file.string() + "-wal"),
        mostBytes_(static_cast<int64_t>(mostLogBytes)),
        pageBytes_(connection_.execAndGet("PRAGMA page_size").getInt64()),
        cutTo_(mostBytes_) {
    // A connection opens the log only as it first reads, and until then writes nothing back.
    connection_.exec("SELECT count(*) FROM sqlite_schema");
    thread_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      for (auto pause = kCheckpointPause; !wake_.wait_for(lock, pause, [this] { return stopping_; });) {
        pause = kCheckpointPause;
        Debug::Contain([&] {
          if (!WriteBack()) pause = kCheckpointSoon;
        });
      }
    });
  }
  Checkpoints(const Checkpoints&) = delete;

  ~Checkpoints() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  /// The size to which the log's file is cut when it next starts again from its beginning.
  int64_t CutTo() const { return cutTo_; }

  LogHolds TakeHolds() {
    const std::scoped_lock counting(countsMutex_);
    return std::exchange(counts_, {});
  }

 private:
  /// The pages of the log, and how many of them have been written back; none while another connection writes it back,
  /// as the last to close does, or the log is not open.
  std::optional<std::pair<int64_t, int64_t>> Passive() {
    int logPages = 0, writtenBack = 0;
    const int done = ::sqlite3_wal_checkpoint_v2(connection_.getHandle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages,
                                                 &writtenBack);
    if (done == SQLITE_BUSY || logPages < 0) return std::nullopt;
    if (done != SQLITE_OK) throw SQLite::Exception(connection_.getHandle(), done);
    return std::pair<int64_t, int64_t>(logPages, writtenBack);
  }

  /// Syncs the database's file, which a checkpoint does only once it has written back all of the log.
  void SyncDatabase() {
    sqlite3_file* file = nullptr;
    if (::sqlite3_file_control(connection_.getHandle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods) {
      return;
    }
    if (const int done = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL); done != SQLITE_OK) {
      throw SQLite::Exception("cannot sync the database", done);
    }
  }

  /// False while the log should start again and cannot yet.
  bool WriteBack() {
    auto state = Passive();
    if (!state) return false;
    std::error_code missing;
    const auto fileBytes = static_cast<int64_t>(std::filesystem::file_size(log_, missing));
    const bool outgrown = !missing && fileBytes > mostBytes_;
    if (!outgrown && state->first * pageBytes_ <= mostBytes_ / 8 * kStartAgainEighths) {
      tries_ = 0;
      return true;
    }
    if (state->first - state->second > kFewPages) return false;
    cutTo_ = outgrown ? std::max(mostBytes_, fileBytes - kCutBytes) : mostBytes_;
    // What the checkpoints have written into the database lies mostly in the system's memory still, and the sync under
    // the hold would wait for all of it, 20 to 80 ms beside a crowd. So it is synced now, while the server writes on,
    // and what has come meanwhile is written back and synced again, until the hold's sync would have only a few pages.
    // A checkpoint that finds the whole log written back while no transaction is under way needs no hold: the next
    // transaction starts the log again by itself.
    int64_t synced = 0;
    for (int round = 0; round < kSyncRounds; ++round) {
      SyncDatabase();
      synced = state->second;
      state = Passive();
      if (!state || state->second < synced) return false;
      if (state->first == state->second) {
        // Unless a transaction is under way, which began before and writes on after it.
        const std::unique_lock gap(writing, std::try_to_lock);
        if (gap && pagesInLog == state->first) {
          tries_ = 0;
          const std::scoped_lock counting(countsMutex_);
          ++counts_.gaps;
          return true;
        }
      }
      if (state->second - synced <= kFewUnsynced) break;
    }
    // The server's transactions are held off only once a few tries have found no moment between two of them.
    if (++tries_ <= kGapTries) return false;
    const std::scoped_lock held(writing);
    const auto start = std::chrono::steady_clock::now();
    // What the transactions wrote since, such as one that made a thousand accounts (70 MB), is written back and synced
    // first, while the server writes on, rather than while it waits.
    if (pagesInLog - synced > kMostUnsynced) return false;
    tries_ = 0;
    const auto after = Passive();
    if (!after) return false;
    const std::scoped_lock counting(countsMutex_);
    ++counts_.holds;
    counts_.mostUnsynced = std::max(counts_.mostUnsynced, after->second - synced);
    counts_.longest = std::max(counts_.longest, std::chrono::steady_clock::now() - start);
    return after->first == after->second;
  }

  SQLite::Database connection_;
  const std::filesystem::path log_;
  const int64_t mostBytes_, pageBytes_;
  std::atomic<int64_t> cutTo_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  /// The tries since the log came to its mark.
  int tries_ = 0;
  std::mutex countsMutex_;
  LogHolds counts_;
  std::thread thread_;
};
std::unique_ptr<Checkpoints> checkpoints;
/// The size to which the server's connection cuts the log's file when it starts again from its beginning.
int64_t cutTo = 0;
bool transacting = false;
/// Whether the transaction under way has begun in the database, which it does at its first statement: one that finds
/// all that it reads kept parsed and changes nothing, as a world line does, costs no statement at all.
bool begun = false;
using Cache = std::map<Address, Entry, AddressOrder>;
Cache cache;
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
std::unordered_map<AddressView, Cache::iterator, AddressHash> cacheByAddress;

Cache::iterator Cached(AddressView address) {
  const auto found = cacheByAddress.find(address);
  return found == cacheByAddress.end() ? cache.end() : found->second;
}
/// The entries of the cache, the latest used first, and what they hold together.
std::list<Address> byUse;
size_t cachedBytes = 0, mostCachedBytes = 0;
std::set<Address, AddressOrder> touched;
/// What this transaction has put or erased without handing it out, which a read may have kept since: a rollback must
/// forget it as it forgets what was handed out.
std::set<Address> putNow;
std::vector<Address> erasedNow;  ///< The kind and the prefix of the keys.
/// The records parsed by parts of which the transaction under way has parsed something.
std::set<Address, AddressOrder> parsedNow;
/// What a query has saved of what this transaction has made. It is saved again at the end, but not for the next query.
std::set<Address> flushed;
std::vector<std::function<void()>> afterCommit;
/// By the kind of record.
std::map<std::string, std::vector<Index>> indexes;
/// By the kind of record and the path to the map.
std::map<std::string, std::map<std::vector<int64_t>, detail::MapParts>> mapParts;
/// By their text, which a look-up takes as it is given, without a copy.
std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> statements;
bool checkingParts = false;
uint64_t rowsRead = 0;
uint64_t bytesWrittenOut = 0;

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

std::vector<Value> Distinct(std::vector<Value> values) {
  std::ranges::sort(values);
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

/// What the index held of each key that was asked for, while it holds it still: a world line asks for its sender's
/// card, which changes seldom, at every line of a burst, and the query took as long as the rest of the line. An entry
/// goes as its values are written, all of them as a transaction fails, and the least lately used once they hold more
/// than the bytes given to `Open`, one at a time; a key whose values alone hold more is not kept.
struct Known {
  std::vector<Value> values;
  /// Its share of `knownBytes`, and its place among those used lately, which names its key in the map.
  size_t held = 0;
  std::list<const std::pair<std::string, std::string>*>::iterator used;
};
using KnownValues = std::map<std::pair<std::string, std::string>, Known>;
KnownValues knownValues;
/// The latest used first.
std::list<const KnownValues::key_type*> knownByUse;
size_t knownBytes = 0, mostKnownBytes = 0;

/// What a text holds beyond itself: nothing while it is short enough to lie within.
size_t HeapOf(const std::string& text) {
  static const size_t kWithin = std::string().capacity();
  return text.capacity() > kWithin ? text.capacity() + 1 : 0;
}

/// What a key's values hold in memory: their node in the map, with its colour and three links, and in the order of
/// use, with two, the texts of the index's name and of the key, and the values.
size_t HeldByValues(const KnownValues::key_type& key, const std::vector<Value>& values) {
  constexpr size_t kNodes = 4 * sizeof(void*) + sizeof(KnownValues::value_type) + 3 * sizeof(void*);
  size_t held = kNodes + HeapOf(key.first) + HeapOf(key.second) + values.capacity() * sizeof(Value);
  for (const Value& value : values) {
    if (const auto* text = std::get_if<std::string>(&value)) held += HeapOf(*text);
  }
  return held;
}

void ForgetKnown(KnownValues::iterator at) {
  knownBytes -= at->second.held;
  knownByUse.erase(at->second.used);
  knownValues.erase(at);
}

void ForgetKnown(const std::string& index, const std::string& key) {
  if (const auto at = knownValues.find({index, key}); at != knownValues.end()) ForgetKnown(at);
}

void ForgetAllKnown() {
  knownValues.clear();
  knownByUse.clear();
  knownBytes = 0;
}

/// Keeps them as the latest used, unless they alone hold more than all may, and lets the least lately used go until
/// the rest fit.
void KeepKnown(const std::string& index, const std::string& key, const std::vector<Value>& values) {
  std::pair<std::string, std::string> names(index, key);
  Known known{values};
  known.held = HeldByValues(names, known.values);
  if (known.held > mostKnownBytes) return;
  while (knownBytes + known.held > mostKnownBytes) ForgetKnown(knownValues.find(*knownByUse.back()));
  const auto at = knownValues.emplace(std::move(names), std::move(known)).first;
  knownByUse.push_front(&at->first);
  at->second.used = knownByUse.begin();
  knownBytes += at->second.held;
}

void Insert(const std::string& index, const std::string& key, const Value& value) {
  ForgetKnown(index, key);
  Statement insertKept("INSERT OR REPLACE INTO indexed VALUES (?, ?, ?)");
  SQLite::Statement& insert = insertKept;
  insert.bind(1, index);
  BindValue(insert, 2, value);
  BindKey(insert, 3, key);
  insert.exec();
}

void Erase(const std::string& index, const std::string& key) {
  ForgetKnown(index, key);
  Statement eraseKept("DELETE FROM indexed WHERE name = ? AND key = ?");
  SQLite::Statement& erase = eraseKept;
  erase.bind(1, index);
  BindKey(erase, 2, key);
  erase.exec();
}

std::vector<Value> StoredValues(const std::string& index, const std::string& key) {
  Statement queryKept("SELECT value FROM indexed WHERE name = ? AND key = ? ORDER BY value");
  SQLite::Statement& query = queryKept;
  query.bind(1, index);
  BindKey(query, 2, key);
  std::vector<Value> values;
  while (query.executeStep()) {
    ++rowsRead;
    values.push_back(ValueOf(query.getColumn(0)));
  }
  return values;
}

Part PartOf(const std::string& total, const std::string& key) {
  Statement queryKept("SELECT grp, amount FROM parts WHERE name = ? AND key = ?");
  SQLite::Statement& query = queryKept;
  query.bind(1, total);
  BindKey(query, 2, key);
  if (!query.executeStep()) return std::nullopt;
  return std::pair(query.getColumn(0).getString(), query.getColumn(1).getInt64());
}

void AddToGroup(const std::string& total, const std::string& group, int64_t amount, int64_t records) {
  Statement queryKept("SELECT total, records FROM groups WHERE name = ? AND key = ?");
  SQLite::Statement& query = queryKept;
  query.bind(1, total);
  BindKey(query, 2, group);
  const bool known = query.executeStep();
  const int64_t sum = (known ? query.getColumn(0).getInt64() : 0) + amount;
  const int64_t count = (known ? query.getColumn(1).getInt64() : 0) + records;
  Erase(total, group);
  if (count <= 0) {
    Statement eraseKept("DELETE FROM groups WHERE name = ? AND key = ?");
    SQLite::Statement& erase = eraseKept;
    erase.bind(1, total);
    BindKey(erase, 2, group);
    erase.exec();
    return;
  }
  Statement replaceKept(
      "INSERT INTO groups VALUES (?, ?, ?, ?) ON CONFLICT (name, key) DO UPDATE SET total = excluded.total, "
      "records = excluded.records");
  SQLite::Statement& replace = replaceKept;
  replace.bind(1, total);
  BindKey(replace, 2, group);
  replace.bind(3, sum);
  replace.bind(4, count);
  replace.exec();
  Insert(total, group, sum);
}

/// Brings the index in step with the record as saved; null when it is gone. `kept` is what the index holds for it when
/// that is known, and becomes what it holds after: an index whose values stay costs no look at it.
void Reindex(const Index& index, const std::string& key, const Schema::Record* record,
             std::optional<Indexed>* kept = nullptr) {
  const bool known = kept && kept->has_value();
  if (index.values) {
    std::vector<Value> now = record ? Distinct(index.values(*record)) : std::vector<Value>();
    const std::vector<Value>* before = known ? &std::get<std::vector<Value>>(**kept) : nullptr;
    if (before ? now != *before : now != StoredValues(index.name, key)) {
      Erase(index.name, key);
      for (const Value& value : now) Insert(index.name, key, value);
    }
    if (kept) *kept = std::move(now);
    return;
  }
  Part now = record ? index.part(*record) : std::nullopt;
  const Part before = known ? std::get<Part>(**kept) : PartOf(index.name, key);
  if (kept) *kept = now;
  if (now == before) return;
  if (before) AddToGroup(index.name, before->first, -before->second, -1);
  if (now) {
    AddToGroup(index.name, now->first, now->second, 1);
    Statement replaceKept(
        "INSERT INTO parts VALUES (?, ?, ?, ?) ON CONFLICT (name, key) DO UPDATE SET grp = excluded.grp, "
        "amount = excluded.amount");
    SQLite::Statement& replace = replaceKept;
    replace.bind(1, index.name);
    BindKey(replace, 2, key);
    replace.bind(3, now->first);
    replace.bind(4, now->second);
    replace.exec();
  } else {
    Statement eraseKept("DELETE FROM parts WHERE name = ? AND key = ?");
    SQLite::Statement& erase = eraseKept;
    erase.bind(1, index.name);
    BindKey(erase, 2, key);
    erase.exec();
  }
}

/// The record is null when it is no record or has gone.
void Reindex(const Address& address, const Schema::Record* record) {
  const auto found = indexes.find(address.first);
  if (found == indexes.end()) return;
  for (const Index& index : found->second) Reindex(index, address.second, record);
}

/// The fields of the record that were handed out since it was last written out, by their numbers; none for all.
std::optional<std::vector<int>> HandedOut(const Piece& pieces) {
  if (pieces.mark != Piece::Mark::kWithin) return std::nullopt;
  std::vector<int> numbers;
  for (const auto& [number, part] : pieces.parts) {
    if (part.mark != Piece::Mark::kNone) numbers.push_back(static_cast<int>(number));
  }
  return numbers;
}

/// What the entry's indexes hold is kept with it, and goes with it when its transaction fails, as every entry that a
/// transaction has written does. An index that reads none of the fields handed out keeps its values.
void ParseFields(Entry& entry, const std::string& kind, const std::vector<int>& fields);

void Reindex(const Address& address, Entry& entry, const std::optional<std::vector<int>>& handedOut) {
  const auto found = indexes.find(address.first);
  if (found == indexes.end()) return;
  const auto* record = std::get_if<RecordPointer>(&entry.value);
  const Schema::Record* saved = record && !entry.saved.empty() ? record->get() : nullptr;
  entry.indexed.resize(found->second.size());
  for (size_t at = 0; at < found->second.size(); ++at) {
    const Index& index = found->second[at];
    const bool kept = saved && entry.indexed[at] && handedOut && !index.reads.empty() &&
                      std::ranges::find_first_of(index.reads, *handedOut) == index.reads.end();
    if (kept) continue;
    // The fields that the index reads, of a record parsed a part at a time.
    if (saved) ParseFields(entry, address.first, index.reads);
    Reindex(index, address.second, saved, &entry.indexed[at]);
  }
}

bool IsCurrent(const Index& index) {
  SQLite::Statement known(*database, "SELECT version FROM index_versions WHERE name = ?");
  known.bind(1, index.name);
  return known.executeStep() && known.getColumn(0).getInt() == index.version;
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

/// Fills the indexes of a kind that the world lacks from all records of that kind, in one walk.
void Fill(const std::string& kind, const std::vector<Index*>& stale) {
  const std::scoped_lock held(writing);
  // What the records of the kind kept in memory hold in their indexes is looked up again.
  for (auto at = cache.lower_bound({kind, ""}); at != cache.end() && at->first.first == kind; ++at) {
    at->second.indexed.clear();
  }
  SQLite::Transaction transaction(*database);
  ForgetAllKnown();
  for (const Index* index : stale) {
    for (const char* table : {"indexed", "parts", "groups"}) {
      SQLite::Statement clear(*database, Format("DELETE FROM {0} WHERE name = ?", table));
      clear.bind(1, index->name);
      clear.exec();
    }
  }
  SQLite::Statement records(*database, "SELECT key, value, value_at, value_length FROM records WHERE kind = ?");
  records.bind(1, kind);
  while (records.executeStep()) {
    const std::string key = records.getColumn(0).getString();
    RecordPointer record(stale.front()->prototype->New());
    if (!Schema::ParseInto(*record, BytesIn(records, 1, kind + " " + key))) {
      throw std::runtime_error("damaged " + kind + " " + key);
    }
    for (const Index* index : stale) Reindex(*index, key, record.get());
  }
  for (const Index* index : stale) {
    SQLite::Statement done(*database, "REPLACE INTO index_versions VALUES (?, ?)");
    done.bind(1, index->name);
    done.bind(2, index->version);
    done.exec();
  }
  transaction.commit();
}

void Add(Index index) {
  const std::string kind = index.prototype->GetTypeName();
  indexes[kind].push_back(std::move(index));
}

/// Saves what the transaction has changed of that kind so far, so that a query sees it.
void WriteTouched(const std::string& kind);

/// Maps are written in the order of their keys, so that an unchanged record gives the same bytes.
/// They are written into room of their very length: a stream over the string would first grow it to all that it has
/// reserved, and fill that with zeros, a saved game's worth for each part written out.
void AppendBytes(const Schema::Record& record, std::string& bytes) {
  const size_t before = bytes.size();
  const size_t length = record.ByteSizeLong();
  if (length > static_cast<size_t>(INT_MAX)) throw std::runtime_error("cannot save " + record.GetTypeName());
  bytes.resize(before + length);
  google::protobuf::io::ArrayOutputStream stream(bytes.data() + before, static_cast<int>(length));
  {
    google::protobuf::io::CodedOutputStream output(&stream);
    output.SetSerializationDeterministic(true);
    record.SerializeWithCachedSizes(&output);
    if (output.HadError() || std::cmp_not_equal(output.ByteCount(), length)) {
      bytes.resize(before);
      throw std::runtime_error("cannot save " + record.GetTypeName());
    }
  }
  CountWrittenOut(length);
}

void AppendVarint(uint64_t value, std::string& bytes) {
  constexpr uint64_t kLowBits = 0x7f, kMore = 0x80;
  for (; value > kLowBits; value >>= 7) bytes.push_back(static_cast<char>((value & kLowBits) | kMore));
  bytes.push_back(static_cast<char>(value));
}

/// The wire's type of a field that holds a record's bytes.
constexpr uint64_t kLengthDelimited = 2;

/// A record's bytes are its fields' in the order of their numbers, then the fields that the schema lacks; an embedded
/// record's are its tag, its length and its own. What is laid out and not handed out is taken from `old`, which the
/// piece's bytes were. `whole` when nothing of the piece is laid out, or all of it was handed out. With `unmark`, for
/// the transaction's last writing out, the marks go as the parts are written.
void Compose(Schema::Record& record, Piece& piece, std::string_view old, bool whole, bool unmark, std::string& bytes);

/// A field of the record alone: the record's bytes when it holds only that field.
void AppendField(Schema::Record& record, const google::protobuf::FieldDescriptor* field, Schema::Record& scratch,
                 std::string& bytes) {
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  reflection.SwapFields(&record, &scratch, {field});
  try {
    AppendBytes(scratch, bytes);
  } catch (...) {
    reflection.SwapFields(&record, &scratch, {field});
    throw;
  }
  reflection.SwapFields(&record, &scratch, {field});
}

/// Reads a number of the wire at `at`, and moves past it.
uint64_t ReadVarint(std::string_view bytes, size_t& at) {
  uint64_t value = 0;
  for (int shift = 0; at < bytes.size(); shift += 7) {
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  throw std::runtime_error("cannot split a map that is cut short");
}

/// Where the entries of a map lie in its bytes, each its tag, its length, and the entry's key and value, the key first.
std::vector<Piece::Place> PlacesOf(std::string_view entries) {
  std::vector<Piece::Place> places;
  for (size_t at = 0; at < entries.size();) {
    const size_t begin = at;
    ReadVarint(entries, at);
    const size_t length = ReadVarint(entries, at);
    constexpr char kKeyTag = 1 << 3;
    size_t key = at;
    const auto number = length > 0 && entries[key] == kKeyTag ? static_cast<int64_t>(ReadVarint(entries, ++key)) : 0;
    at += length;
    if (at > entries.size()) throw std::runtime_error("cannot split a map that is cut short");
    places.push_back({number, begin, at - begin});
  }
  return places;
}

/// The entries of a map kept apart, each the holder's bytes with that entry alone, in the order of their keys: each is
/// its tag, its length, and the entry's key and value, the key first. Those between two keys handed out lie together,
/// as they were.
void ComposeMap(Schema::Record& holder, const google::protobuf::FieldDescriptor* field, Piece& piece,
                std::string_view old, bool whole, bool unmark, Schema::Record& scratch, std::string& bytes) {
  const size_t start = bytes.size();
  if (whole) {
    AppendField(holder, field, scratch, bytes);
    piece.entries = PlacesOf(std::string_view(bytes).substr(start));
  } else {
    // The places change where they lie: those not yet taken are still those in the old bytes.
    std::vector<Piece::Place>& places = piece.entries;
    size_t next = 0;  // the first old entry not yet taken
    const auto takeUntil = [&](size_t end) {
      if (end == next) return;
      const size_t from = places[next].offset;
      const size_t to = places[end - 1].offset + places[end - 1].length;
      const size_t now = bytes.size() - start;
      bytes += old.substr(from, to - from);
      for (; next < end; ++next) places[next].offset = places[next].offset - from + now;
    };
    for (const int64_t key : piece.marked) {
      const auto later = std::lower_bound(places.begin() + static_cast<ptrdiff_t>(next), places.end(), key,
                                          [](const Piece::Place& place, int64_t wanted) { return place.key < wanted; });
      const auto at = static_cast<size_t>(later - places.begin());
      takeUntil(at);
      const bool had = at < places.size() && places[at].key == key;
      if (const std::optional<std::string> entry = piece.map->entry(holder, key)) {
        const Piece::Place place{key, bytes.size() - start, entry->size()};
        if (had) {
          places[at] = place;
        } else {
          places.insert(places.begin() + static_cast<ptrdiff_t>(at), place);
        }
        bytes += *entry;
        next = at + 1;
      } else if (had) {
        places.erase(places.begin() + static_cast<ptrdiff_t>(at));
      }
    }
    takeUntil(places.size());
  }
  if (unmark) piece.marked.clear();
}

void Compose(Schema::Record& record, Piece& piece, std::string_view old, bool whole, bool unmark, std::string& bytes) {
  const size_t start = bytes.size();
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  reflection.ListFields(record, &fields);
  if (piece.load != Piece::Load::kWhole) {
    // And those that it does not hold whole, which it lists not at all, or as an empty map.
    for (const auto& [number, part] : piece.parts) {
      if (part.load == Piece::Load::kWhole) continue;
      const google::protobuf::FieldDescriptor* field =
          record.GetDescriptor()->FindFieldByNumber(static_cast<int>(number));
      if (std::ranges::find(fields, field) == fields.end()) fields.push_back(field);
    }
    std::ranges::sort(fields, {}, &google::protobuf::FieldDescriptor::number);
  }
  std::unique_ptr<Schema::Record> scratch;
  // The parts are those of the fields that the record holds, which come in the order of their numbers, as the parts
  // are kept: those of fields that it no longer holds go, and those of new fields come.
  auto kept = piece.parts.begin();
  for (const google::protobuf::FieldDescriptor* field : fields) {
    const size_t at = bytes.size();
    while (kept != piece.parts.end() && kept->first < field->number()) kept = piece.parts.erase(kept);
    if (kept == piece.parts.end() || kept->first != field->number())
      kept = piece.parts.emplace_hint(kept, field->number(), Piece());
    Piece& part = kept->second;
    ++kept;
    const bool partWhole = whole || !part.laidOut || part.mark == Piece::Mark::kWhole;
    if (partWhole && part.load != Piece::Load::kWhole) {
      throw std::logic_error(Format("{0} is written out whole while it is parsed in part", field->full_name()));
    }
    const std::string_view partOld = partWhole ? std::string_view() : old.substr(part.offset, part.length);
    if (!partWhole && part.mark == Piece::Mark::kNone) {
      bytes += partOld;
    } else if (part.map) {
      if (!scratch) scratch.reset(record.New());
      ComposeMap(record, field, part, partOld, partWhole, unmark, *scratch, bytes);
    } else if (part.split) {
      // Written in place after room for its length, which is mostly as long as it was.
      AppendVarint((static_cast<uint64_t>(field->number()) << 3) | kLengthDelimited, bytes);
      const size_t tag = bytes.size() - at;
      const size_t room = part.laidOut && part.header > tag ? part.header - tag : 1;
      bytes.append(room, '\0');
      Compose(*reflection.MutableMessage(&record, field), part, partOld.substr(std::min(part.header, partOld.size())),
              partWhole, unmark, bytes);
      std::string length;
      AppendVarint(bytes.size() - at - tag - room, length);
      bytes.replace(at + tag, room, length);
      part.header = tag + length.size();
    } else {
      if (!scratch) scratch.reset(record.New());
      AppendField(record, field, *scratch, bytes);
    }
    part.offset = at - start;
    part.length = bytes.size() - at;
    part.laidOut = true;
    if (unmark) part.mark = Piece::Mark::kNone;
  }
  piece.parts.erase(kept, piece.parts.end());
  const google::protobuf::UnknownFieldSet& unknown = reflection.GetUnknownFields(record);
  if (!unknown.empty()) {
    std::string unknownBytes;
    unknown.SerializeToString(&unknownBytes);
    CountWrittenOut(unknownBytes.size());
    bytes += unknownBytes;
  }
}

/// The places of the record's fields in its bytes written out whole, so that a part handed out later takes the rest
/// from them: the values of a field lie together, in the order of the fields' numbers. None when a field is one that
/// the schema lacks.
bool LayOut(const google::protobuf::Descriptor& type, Piece& piece, std::string_view bytes) {
  enum WireType : uint64_t { kVarint = 0, kFixed64 = 1, kLength = 2, kFixed32 = 5 };
  constexpr uint64_t kTypeBits = 7;
  // Those of the bytes before are no places in these.
  piece.parts.clear();
  std::map<int64_t, Piece> parts;
  for (size_t at = 0; at < bytes.size();) {
    const size_t begin = at;
    const uint64_t tag = ReadVarint(bytes, at);
    size_t header = 0;
    switch (tag & kTypeBits) {
      case kVarint:
        ReadVarint(bytes, at);
        break;
      case kFixed64:
        at += sizeof(uint64_t);
        break;
      case kLength: {
        const uint64_t length = ReadVarint(bytes, at);
        header = at - begin;
        at += length;
        break;
      }
      case kFixed32:
        at += sizeof(uint32_t);
        break;
      default:
        return false;
    }
    const auto number = static_cast<int>(tag >> 3);
    if (at > bytes.size() || !type.FindFieldByNumber(number)) return false;
    Piece& part = parts[number];
    if (!part.laidOut) part = {.offset = begin, .header = header, .laidOut = true};
    part.length = at - part.offset;
  }
  piece.parts = std::move(parts);
  return true;
}

void LayOut(const Schema::Record& record, Piece& piece, std::string_view bytes) {
  LayOut(*record.GetDescriptor(), piece, bytes);
}

/// What a piece holds in memory: the parts that it is laid out in, those within its parts too (also those of a part
/// that was taken as it lay, which keeps them for the next change), the places of a map's entries, and the saved bytes
/// of what the record holds parsed of it.
struct Held {
  size_t parts = 0, places = 0, parsed = 0;
};

void AddHeld(const Piece& piece, Held& held) {
  held.parts += piece.parts.size();
  held.places += piece.entries.size();
  if (piece.load == Piece::Load::kWhole) held.parsed += piece.length;
  if (piece.load != Piece::Load::kWithin) return;
  for (const int64_t key : piece.loaded) {
    const auto place = std::ranges::lower_bound(piece.entries, key, {}, &Piece::Place::key);
    if (place != piece.entries.end() && place->key == key) held.parsed += place->length;
  }
  for (const auto& [number, part] : piece.parts) AddHeld(part, held);
}

/// Parses the bytes into the record as fields of its own, beside those that it holds.
void MergeBytes(Schema::Record& record, std::string_view bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) throw std::runtime_error("damaged " + record.GetTypeName());
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
  if (!record.MergePartialFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
    throw std::runtime_error("damaged " + record.GetTypeName());
  }
}

/// The map kept apart that the path leads to in a record of that kind, if there is one.
const detail::MapParts* MapAt(const std::string& kind, const std::vector<int64_t>& path) {
  const auto ofKind = mapParts.find(kind);
  if (ofKind == mapParts.end()) return nullptr;
  const auto found = ofKind->second.find(path);
  return found == ofKind->second.end() ? nullptr : &found->second;
}

/// Marks a piece as held within, with none of its parts parsed, once it is laid out in them.
void HoldNone(Piece& piece) {
  for (auto& [number, part] : piece.parts) part.load = Piece::Load::kNone;
  piece.load = Piece::Load::kWithin;
  piece.split = true;
}

/// Lays out a part of which the record holds nothing, so that its own parts can be parsed one at a time: the entries of
/// a map kept apart, or the fields of a record that its bytes hold once. False when they cannot be, and the part is to
/// be parsed whole.
bool HoldWithin(Piece& part, const google::protobuf::FieldDescriptor& field, const detail::MapParts* map,
                std::string_view bytes) {
  if (map) {
    std::vector<Piece::Place> places = PlacesOf(bytes);
    // Only entries in the order of their keys, as this server writes them, can be found and written apart.
    if (std::ranges::adjacent_find(places, std::greater_equal<>(), &Piece::Place::key) != places.end()) return false;
    part.entries = std::move(places);
    part.map = map;
    part.loaded.clear();
    part.marked.clear();
    part.load = Piece::Load::kWithin;
    return true;
  }
  if (field.is_repeated() || field.type() != google::protobuf::FieldDescriptor::TYPE_MESSAGE) return false;
  size_t at = 0;
  ReadVarint(bytes, at);
  const uint64_t length = ReadVarint(bytes, at);
  if (at != part.header || at + length != bytes.size()) return false;
  Piece laid;
  if (!LayOut(*field.message_type(), laid, bytes.substr(at))) return false;
  part.parts = std::move(laid.parts);
  HoldNone(part);
  return true;
}

void ParseRest(Schema::Record& holder, const google::protobuf::FieldDescriptor& field, Piece& part,
               std::string_view bytes);

/// Parses into a record held within the parts of it that it does not hold yet; `content` are its bytes as last saved.
void ParseRestWithin(Schema::Record& record, Piece& piece, std::string_view content) {
  std::string rest;
  for (auto& [number, part] : piece.parts) {
    if (part.load == Piece::Load::kNone) {
      rest += content.substr(part.offset, part.length);
      part.load = Piece::Load::kWhole;
    } else if (part.load == Piece::Load::kWithin) {
      ParseRest(record, *record.GetDescriptor()->FindFieldByNumber(static_cast<int>(number)), part,
                content.substr(part.offset, part.length));
    }
  }
  MergeBytes(record, rest);
  piece.load = Piece::Load::kWhole;
}

/// Parses the rest of a part into the record that holds it; `bytes` are the part's as last saved.
void ParseRest(Schema::Record& holder, const google::protobuf::FieldDescriptor& field, Piece& part,
               std::string_view bytes) {
  if (part.load == Piece::Load::kNone) {
    MergeBytes(holder, bytes);
  } else if (part.load == Piece::Load::kWithin && part.map) {
    std::string rest;
    for (const Piece::Place& place : part.entries) {
      if (!part.loaded.contains(place.key)) rest += bytes.substr(place.offset, place.length);
    }
    MergeBytes(holder, rest);
    part.loaded.clear();
  } else if (part.load == Piece::Load::kWithin) {
    ParseRestWithin(*holder.GetReflection()->MutableMessage(&holder, &field), part, bytes.substr(part.header));
  }
  part.load = Piece::Load::kWhole;
}

/// Parses all of the record that it does not hold yet.
void ParseWhole(Entry& entry) {
  if (entry.pieces.load == Piece::Load::kWhole) return;
  ParseRestWithin(*std::get<RecordPointer>(entry.value), entry.pieces, entry.saved);
}

/// Parses into the record the part that the path leads to (see `MarkPart`), unless it holds it, and lays out the parts
/// on the way, of which it parses nothing else.
void ParsePart(Entry& entry, const std::string& kind, std::span<const int64_t> path) {
  Piece* piece = &entry.pieces;
  Schema::Record* record = std::get<RecordPointer>(entry.value).get();
  std::string_view bytes = entry.saved;
  std::vector<int64_t> walked;
  for (size_t step = 0; step < path.size(); ++step) {
    if (piece->load == Piece::Load::kWhole) return;
    if (piece->map) {
      const int64_t key = path[step];
      if (!piece->loaded.insert(key).second) return;
      const auto place = std::ranges::lower_bound(piece->entries, key, {}, &Piece::Place::key);
      if (place != piece->entries.end() && place->key == key) {
        MergeBytes(*record, bytes.substr(place->offset, place->length));
      }
      return;
    }
    const google::protobuf::FieldDescriptor* field =
        record->GetDescriptor()->FindFieldByNumber(static_cast<int>(path[step]));
    if (!field) throw std::logic_error(Format("{0} has no part {1}", kind, path[step]));
    const auto found = piece->parts.find(path[step]);
    // What the bytes lack is no more there when it is parsed.
    if (found == piece->parts.end()) return;
    Piece& part = found->second;
    if (part.load == Piece::Load::kWhole) return;
    const std::string_view partBytes = bytes.substr(part.offset, part.length);
    walked.push_back(path[step]);
    const detail::MapParts* map = field->is_map() ? MapAt(kind, walked) : nullptr;
    const bool within =
        map || (field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE && !field->is_repeated());
    if (step + 1 == path.size() || !within ||
        (part.load == Piece::Load::kNone && !HoldWithin(part, *field, map, partBytes))) {
      ParseRest(*record, *field, part, partBytes);
      return;
    }
    piece = &part;
    if (map) {
      bytes = partBytes;
    } else {
      bytes = partBytes.substr(part.header);
      record = record->GetReflection()->MutableMessage(record, field);
    }
  }
}

/// Parses the fields of those numbers, or all of the record for none.
void ParseFields(Entry& entry, const std::string& kind, const std::vector<int>& fields) {
  if (fields.empty()) return ParseWhole(entry);
  for (const int64_t field : fields) ParsePart(entry, kind, std::span(&field, 1));
}

/// Lets go of what the record holds parsed, once its bytes are as it stands, and of how its parts within its fields
/// lie: it is parsed again a part at a time as requests ask for them. False when its bytes cannot be laid out so.
bool LetGoOfParsed(Entry& entry) {
  auto& record = std::get<RecordPointer>(entry.value);
  Piece laid;
  if (!LayOut(*record->GetDescriptor(), laid, entry.saved)) return false;
  record.reset(record->New());
  entry.pieces = Piece{.offset = 0, .length = entry.saved.size(), .laidOut = true, .parts = std::move(laid.parts)};
  HoldNone(entry.pieces);
  return true;
}

/// Into `bytes`, which it replaces.
void ToBytes(Entry& entry, const RecordPointer& record, bool unmark, std::string& bytes) {
  Piece& pieces = entry.pieces;
  bytes.clear();
  if (pieces.split) {
    // With room for the few bytes that a change mostly adds, rather than a copy of the whole into more room.
    constexpr size_t kRoomPerByte = 64, kLeastRoom = 64;
    bytes.reserve(entry.saved.size() + entry.saved.size() / kRoomPerByte + kLeastRoom);
    Compose(*record, pieces, entry.saved, !pieces.laidOut || pieces.mark == Piece::Mark::kWhole, unmark, bytes);
  } else {
    AppendBytes(*record, bytes);
    LayOut(*record, pieces, bytes);
  }
  pieces.offset = 0;
  pieces.length = bytes.size();
  pieces.laidOut = true;
  if (unmark) pieces.mark = Piece::Mark::kNone;
}

/// A part handed out that is written out again where it lies in the bytes last saved: where, and its new bytes.
struct InPlace {
  size_t at = 0;
  std::string bytes;
};

/// The parts of a piece laid out at `base` of the bytes last saved that were handed out, each written out again, when
/// every one of them keeps its place and its length, as a heartbeat's online time or most moves on the camp do: the
/// rest of the bytes then stays as it lies, and need be neither taken again nor compared. False otherwise (a part that
/// was not laid out, changed its length, came or went, or was handed out whole with parts of its own laid out), and
/// the bytes are then composed anew.
bool InPlaceParts(Schema::Record& record, const Piece& piece, size_t base, std::vector<InPlace>& writes) {
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  std::unique_ptr<Schema::Record> scratch;
  for (const auto& [number, part] : piece.parts) {
    if (part.mark == Piece::Mark::kNone) continue;
    const google::protobuf::FieldDescriptor* field =
        record.GetDescriptor()->FindFieldByNumber(static_cast<int>(number));
    if (!field || !part.laidOut) return false;
    const size_t at = base + part.offset;
    if (part.mark == Piece::Mark::kWithin && part.map) {
      for (const int64_t key : part.marked) {
        const auto place = std::ranges::lower_bound(part.entries, key, {}, &Piece::Place::key);
        if (place == part.entries.end() || place->key != key) return false;
        std::optional<std::string> entry = part.map->entry(record, key);
        if (!entry || entry->size() != place->length) return false;
        writes.push_back({at + place->offset, std::move(*entry)});
      }
    } else if (part.mark == Piece::Mark::kWithin && part.split) {
      if (field->is_repeated() || !reflection.HasField(record, field)) return false;
      if (!InPlaceParts(*reflection.MutableMessage(&record, field), part, at + part.header, writes)) {
        return false;
      }
    } else if (part.map || !part.parts.empty()) {
      // Its parts would lie elsewhere.
      return false;
    } else {
      if (!scratch) scratch.reset(record.New());
      std::string bytes;
      AppendField(record, field, *scratch, bytes);
      if (bytes.size() != part.length) return false;
      writes.push_back({at, std::move(bytes)});
    }
  }
  return true;
}

/// The marks of what was handed out go, as the transaction writes it out for the last time.
void Unmark(Piece& piece) {
  if (piece.mark == Piece::Mark::kNone) return;
  piece.mark = Piece::Mark::kNone;
  piece.marked.clear();
  for (auto& [number, part] : piece.parts) Unmark(part);
}

/// Marks a part and those that hold it as handed out, and splits those that hold it into their parts. A path that
/// leads into a field that is neither a record nor a map kept apart marks that field whole.
void MarkPart(Piece& pieces, const std::string& kind, const Schema::Record& record, std::span<const int64_t> path) {
  Piece* piece = &pieces;
  const google::protobuf::Descriptor* type = record.GetDescriptor();
  std::vector<int64_t> walked;
  for (const int64_t step : path) {
    if (piece->mark == Piece::Mark::kWhole) return;
    piece->mark = Piece::Mark::kWithin;
    piece->split = true;
    if (piece->map) {
      piece->marked.insert(step);
      return;
    }
    const google::protobuf::FieldDescriptor* field = type->FindFieldByNumber(static_cast<int>(step));
    if (!field) throw std::logic_error(Format("{0} has no part {1}", kind, step));
    walked.push_back(step);
    Piece& part = piece->parts[step];
    piece = &part;
    if (field->is_map()) {
      const auto ofKind = mapParts.find(kind);
      const auto found = ofKind == mapParts.end() ? nullptr : &ofKind->second;
      const detail::MapParts* map = found && found->contains(walked) ? &found->at(walked) : nullptr;
      if (!map) break;
      if (part.map != map) {
        // A map that was written out whole is split from now on, and so written out whole once more.
        part.map = map;
        part.laidOut = false;
        part.entries.clear();
        part.marked.clear();
      }
    } else if (field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE && !field->is_repeated()) {
      type = field->message_type();
    } else {
      break;
    }
  }
  piece->mark = Piece::Mark::kWhole;
}

std::string ToBytes(const Json& note) { return note.IsNull() ? "" : note.Dump(); }

std::string ToBytes(int64_t number) { return number == 0 ? "" : std::to_string(number); }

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

/// About what an entry holds in memory, as it is and as saved.
size_t HeldBy(const Address& address, const Entry& entry) {
  Held held;
  AddHeld(entry.pieces, held);
  // A record parsed whole before it was ever written out is not laid out yet.
  if (!entry.pieces.laidOut && entry.pieces.load == Piece::Load::kWhole) held.parsed = entry.saved.size();
  return kHeldPerEntry + address.first.size() + address.second.size() + entry.saved.size() +
         held.parsed * (kHeldPerSavedByte - 1) + held.parts * kHeldPerPart + held.places * sizeof(Piece::Place);
}

void Recount(Cache::iterator at) {
  cachedBytes -= at->second.held;
  at->second.held = HeldBy(at->first, at->second);
  cachedBytes += at->second.held;
}

Cache::iterator Forget(Cache::iterator at) {
  cachedBytes -= at->second.held;
  byUse.erase(at->second.used);
  cacheByAddress.erase(AddressView(at->first.first, at->first.second));
  return cache.erase(at);
}

void Forget(const Address& address) {
  if (const auto at = Cached(address); at != cache.end()) Forget(at);
}

void ForgetAll() {
  ForgetAllKnown();
  parsedNow.clear();
  cacheByAddress.clear();
  cache.clear();
  byUse.clear();
  cachedBytes = 0;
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
                      const std::vector<std::pair<size_t, size_t>>* differences = nullptr) {
  if (stored.empty() || bytes.empty()) return false;
  int64_t row = 0;
  std::optional<int64_t> at;
  {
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
  return true;
}

/// What records are written out into, and the room that it keeps from one to the next: a saved game's 68 KB taken and
/// let go at each of its changes cost the server's thread more than writing out the parts that changed. Bytes at least
/// this long take over the room of those that they replace, which those of the next such record then fill.
std::string writingOut;
constexpr size_t kLargeBytes = 4096;

/// Puts what `from` holds parsed of the piece in place of what `into` holds there.
void Overlay(Schema::Record& into, Schema::Record& from, const Piece& piece) {
  const google::protobuf::Reflection& reflection = *into.GetReflection();
  std::unique_ptr<Schema::Record> scratch;
  for (const auto& [number, part] : piece.parts) {
    if (part.load == Piece::Load::kNone) continue;
    const google::protobuf::FieldDescriptor* field = into.GetDescriptor()->FindFieldByNumber(static_cast<int>(number));
    if (part.load == Piece::Load::kWhole) {
      reflection.ClearField(&into, field);
      if (!scratch) scratch.reset(from.New());
      std::string bytes;
      AppendField(from, field, *scratch, bytes);
      MergeBytes(into, bytes);
    } else if (part.map) {
      for (const int64_t key : part.loaded) {
        part.map->erase(into, key);
        if (const std::optional<std::string> entry = part.map->entry(from, key)) MergeBytes(into, *entry);
      }
    } else {
      Overlay(*reflection.MutableMessage(&into, field), *from.GetReflection()->MutableMessage(&from, field), part);
    }
  }
}

/// What the record's bytes are to be once it is written out, to check its parts by: those of the whole, or for a
/// record that holds only some of its parts parsed, those of the bytes last saved with what it holds in their place.
/// Not counted as written out, which the test servers' counts of a request's cost leave out.
std::string Expected(Schema::Record& record, const Piece& pieces, std::string_view old) {
  const uint64_t counted = bytesWrittenOut;
  std::string bytes;
  if (pieces.load == Piece::Load::kWhole) {
    AppendBytes(record, bytes);
  } else {
    RecordPointer whole(record.New());
    if (!Schema::ParseInto(*whole, old))
      throw std::logic_error("cannot parse what was saved of " + record.GetTypeName());
    Overlay(*whole, record, pieces);
    AppendBytes(*whole, bytes);
  }
  bytesWrittenOut = counted;
  return bytes;
}

/// Writes out what was handed out of a record where it lies, when each part keeps its length: the record's other
/// bytes are then neither taken again nor compared with those stored, so that a heartbeat or a move costs its parts and
/// not the 68 KB of a saved game. False, with nothing changed, when a part does not keep its place.
bool WriteInPlace(std::map<Address, Entry>::iterator at, Schema::Record& record, bool unmark,
                  const std::optional<std::vector<int>>& handedOut, const std::optional<std::string>& expected) {
  Entry& entry = at->second;
  Piece& pieces = entry.pieces;
  if (!pieces.split || !pieces.laidOut || pieces.mark != Piece::Mark::kWithin) return false;
  std::vector<InPlace> writes;
  if (!InPlaceParts(record, pieces, 0, writes)) return false;
  if (std::ranges::any_of(writes,
                          [&](const InPlace& write) { return write.at + write.bytes.size() > entry.saved.size(); })) {
    return false;
  }
  std::vector<std::pair<size_t, size_t>> changed;
  for (const InPlace& write : writes) {
    if (std::memcmp(entry.saved.data() + write.at, write.bytes.data(), write.bytes.size()) == 0) continue;
    std::memcpy(entry.saved.data() + write.at, write.bytes.data(), write.bytes.size());
    changed.emplace_back(write.at, write.at + write.bytes.size());
  }
  if (unmark) Unmark(pieces);
  if (expected && entry.saved != *expected) {
    throw std::logic_error(
        Format("the parts of {0} {1} make other bytes than the whole", at->first.first, at->first.second));
  }
  if (!changed.empty()) {
    touched.insert(at->first);
    if (!WriteDifferences(at->first, entry.saved, entry.saved, &changed)) Write(at->first, entry.saved);
  }
  Recount(at);
  if (!changed.empty()) Reindex(at->first, entry, handedOut);
  return true;
}

/// `last` once nothing that has been handed out may change the record any more: as the transaction is saved, or its
/// bytes are handed out.
void WriteIfChanged(const Address& address, bool last = false) {
  const auto at = Cached(address);
  Entry& entry = at->second;
  if (entry.savedAt == entry.handedOut) return;
  // Before the marks go as the record is written out for the last time.
  const std::optional<std::vector<int>> handedOut = HandedOut(entry.pieces);
  const auto* record = std::get_if<RecordPointer>(&entry.value);
  const std::optional<std::string> expected =
      checkingParts && record ? std::optional(Expected(**record, entry.pieces, entry.saved)) : std::nullopt;
  if (record && WriteInPlace(at, **record, last, handedOut, expected)) return;
  std::string& bytes = writingOut;
  std::visit(
      [&entry, &address, &expected, last](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, RecordPointer>) {
          ToBytes(entry, value, last, bytes);
          if (expected && bytes != *expected) {
            throw std::logic_error(
                Format("the parts of {0} {1} make other bytes than the whole", address.first, address.second));
          }
        } else {
          bytes = ToBytes(value);
        }
      },
      entry.value);
  if (bytes == entry.saved) return Recount(at);
  // A record that was only read is written when its bytes are not those that it was read from, such as those of an
  // older server: the entry then goes too if the transaction fails, as do those handed out.
  touched.insert(address);
  if (!WriteDifferences(address, entry.saved, bytes)) Write(address, bytes);
  if (bytes.size() < kLargeBytes) {
    entry.saved = bytes;
  } else {
    // The room of the bytes replaced is that of the next writing out.
    std::swap(entry.saved, bytes);
    if (entry.saved.capacity() > 2 * entry.saved.size() + kLargeBytes) entry.saved.shrink_to_fit();
  }
  Recount(at);
  Reindex(address, entry, handedOut);
}

/// Only what the transaction has made: to write out every record that it has read, to see whether it changed, would
/// cost more than the query.
void WriteTouched(const std::string& kind) {
  for (auto at = touched.lower_bound({kind, ""}); at != touched.end() && at->first == kind; ++at) {
    if (cache.at(*at).saved.empty() && flushed.insert(*at).second) WriteIfChanged(*at);
  }
}

void WriteTouchedOf(const std::string& index) {
  for (const auto& [kind, kept] : indexes) {
    if (std::ranges::count(kept, index, &Index::name) > 0) WriteTouched(kind);
  }
}

/// Of each kind, those told of its records that are about to change (`WatchChanges`).
std::map<std::string, std::vector<std::function<void(const std::string&)>>, std::less<>> changeWatchers;

void Changing(AddressView address) {
  if (changeWatchers.empty()) return;
  const auto watchers = changeWatchers.find(address.first);
  if (watchers == changeWatchers.end()) return;
  const std::string key(address.second);
  for (const auto& watcher : watchers->second) watcher(key);
}

/// For a change unless only `forReading`, which the transaction then does not write out to see whether it changed.
template <class Value>
Entry& TouchEntry(AddressView address, const auto& fromBytes, bool forReading = false) {
  ++rowsRead;
  auto found = Cached(address);
  if (found == cache.end()) {
    const Address kept(address);
    found = cache.emplace(kept, Entry{.saved = Read(kept)}).first;
    try {
      found->second.value = Value(fromBytes(found->second));
    } catch (...) {
      cache.erase(found);
      throw;
    }
    cacheByAddress.emplace(AddressView(found->first.first, found->first.second), found);
    found->second.used = byUse.insert(byUse.begin(), kept);
    Recount(found);
  } else {
    byUse.splice(byUse.begin(), byUse, found->second.used);
  }
  if (!forReading) {
    // The address that the cache holds, once for each transaction.
    if (!touched.contains(address)) touched.insert(found->first);
    ++found->second.handedOut;
    Changing(address);
  }
  return found->second;
}

template <class Value>
Value& Touch(AddressView address, const auto& fromBytes, bool forReading = false) {
  return std::get<Value>(TouchEntry<Value>(address, fromBytes, forReading).value);
}

/// The kind of a record, without a copy.
const std::string& KindOf(const Schema::Record& record) { return record.GetDescriptor()->full_name(); }

/// A record of at least this many bytes is parsed a part at a time, as requests ask for them, and what a transaction
/// parsed of it is let go of after it once it is more than `kMostParsedKept` of its bytes: a player's saved game of
/// 68 KB holds some 1.4 MB parsed, and a thousand players at play had theirs parsed whole and let go of again at nearly
/// every request, while a request reads a few of its parts. What stays is its bytes and where its fields lie.
constexpr size_t kByPartsFrom = 4096;
constexpr size_t kMostParsedKept = 4096;
RecordPointer FromBytes(const Schema::Record& prototype, const Key& key, Entry& entry) {
  RecordPointer record(prototype.New());
  if (entry.saved.size() >= kByPartsFrom && LayOut(*prototype.GetDescriptor(), entry.pieces, entry.saved)) {
    entry.pieces.length = entry.saved.size();
    entry.pieces.laidOut = true;
    HoldNone(entry.pieces);
    entry.byParts = true;
    return record;
  }
  if (!Schema::ParseInto(*record, entry.saved)) {
    throw std::runtime_error("damaged " + record->GetTypeName() + " " + key.text);
  }
  return record;
}

Entry& TouchRecord(const Schema::Record& prototype, const Key& key, bool forReading) {
  const AddressView address{KindOf(prototype), key.text};
  Entry& entry =
      TouchEntry<RecordPointer>(address, [&](Entry& made) { return FromBytes(prototype, key, made); }, forReading);
  if (entry.byParts && !parsedNow.contains(address)) parsedNow.emplace(address);
  return entry;
}

/// Lets go of what the transaction has parsed of the records parsed by parts, where it is much.
void LetGoOfParsedNow() {
  for (const Address& address : std::exchange(parsedNow, {})) {
    const auto at = Cached(address);
    if (at == cache.end()) continue;
    Held held;
    AddHeld(at->second.pieces, held);
    if (held.parsed > kMostParsedKept) LetGoOfParsed(at->second);
    Recount(at);
  }
}

}  // namespace

Schema::Record& RecordLike(const Schema::Record& prototype, const Key& key) {
  Entry& entry = TouchRecord(prototype, key, false);
  ParseWhole(entry);
  entry.pieces.mark = Piece::Mark::kWhole;
  return *std::get<RecordPointer>(entry.value);
}

Schema::Record& PartLike(const Schema::Record& prototype, const Key& key, std::span<const int64_t> path) {
  Entry& entry = TouchRecord(prototype, key, false);
  ParsePart(entry, KindOf(prototype), path);
  Schema::Record& record = *std::get<RecordPointer>(entry.value);
  MarkPart(entry.pieces, KindOf(prototype), record, path);
  return record;
}

const Schema::Record& ReadRecordLike(const Schema::Record& prototype, const Key& key) {
  Entry& entry = TouchRecord(prototype, key, true);
  ParseWhole(entry);
  return *std::get<RecordPointer>(entry.value);
}

const Schema::Record& ReadPartLike(const Schema::Record& prototype, const Key& key, std::span<const int64_t> path) {
  Entry& entry = TouchRecord(prototype, key, true);
  ParsePart(entry, KindOf(prototype), path);
  return *std::get<RecordPointer>(entry.value);
}

const Schema::Record* KeptRecordLike(const Schema::Record& prototype, const Key& key, std::span<const int> fields) {
  const auto found = Cached(AddressView{KindOf(prototype), key.text});
  if (found == cache.end() || !std::holds_alternative<RecordPointer>(found->second.value)) return nullptr;
  ++rowsRead;
  byUse.splice(byUse.begin(), byUse, found->second.used);
  Entry& entry = found->second;
  if (entry.byParts) {
    if (!parsedNow.contains(found->first)) parsedNow.insert(found->first);
    ParseFields(entry, found->first.first, std::vector<int>(fields.begin(), fields.end()));
  }
  return std::get<RecordPointer>(entry.value).get();
}

const std::string& SavedBytes(const Schema::Record& prototype, const Key& key) {
  const Address address{KindOf(prototype), key.text};
  // Not handed out whole, which would write out all of it: only the parts handed out for a change are written out.
  Entry& entry = TouchRecord(prototype, key, true);
  WriteIfChanged(address, true);
  entry.savedAt = entry.handedOut;
  return entry.saved;
}

std::optional<std::string_view> SavedFieldBytes(const Schema::Record& prototype, const Key& key, int field) {
  const AddressView address{KindOf(prototype), key.text};
  const auto found = Cached(address);
  if (found == cache.end() || touched.contains(address)) return std::nullopt;
  const std::string_view bytes = found->second.saved;
  Piece laid;
  LayOut(prototype, laid, bytes);
  const auto part = laid.parts.find(field);
  if (part == laid.parts.end() || part->second.header == 0) return std::nullopt;
  const Piece& piece = part->second;
  const std::string_view value = bytes.substr(piece.offset + piece.header, piece.length - piece.header);
  // A field that comes twice lies there twice, and is the two merged, which its bytes are not.
  size_t at = piece.offset;
  ReadVarint(bytes, at);
  if (ReadVarint(bytes, at) != value.size()) return std::nullopt;
  return value;
}

void Put(const Schema::Record& record, const Key& key, const std::string& bytes) {
  const Address address{record.GetTypeName(), key.text};
  touched.erase(address);
  flushed.erase(address);
  Forget(address);
  putNow.insert(address);
  Changing(address);
  Write(address, bytes);
  Reindex(address, &record);
}

void WatchChanges(const Schema::Record& prototype, std::function<void(const std::string& key)> watcher) {
  changeWatchers[KindOf(prototype)].push_back(std::move(watcher));
}

Json& Note(const std::string& kind, const Key& key) {
  return Touch<Json>({kind, key.text},
                     [](const Entry& made) { return made.saved.empty() ? Json() : Json::Parse(made.saved); });
}

int64_t& Number(const std::string& kind, const Key& key) {
  return Touch<int64_t>({kind, key.text},
                        [](const Entry& made) { return Strings::Parse<int64_t>(made.saved).value_or(0); });
}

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

void detail::AddIndex(const std::string& name, int version, const Schema::Record& prototype, Values values,
                      std::vector<int> reads) {
  Add({name, version, &prototype, std::move(values), {}, std::move(reads)});
}

void detail::AddMapParts(const Schema::Record& prototype, std::vector<int64_t> path, MapParts parts) {
  mapParts[prototype.GetTypeName()][std::move(path)] = std::move(parts);
}

std::string BytesOf(const Schema::Record& record) {
  std::string bytes;
  AppendBytes(record, bytes);
  return bytes;
}

void detail::AddTotal(const std::string& name, int version, const Schema::Record& prototype, Part part,
                      std::vector<int> reads) {
  Add({name, version, &prototype, {}, std::move(part), std::move(reads)});
}

void FillIndexes() {
  for (auto& [kind, kept] : indexes) {
    std::vector<Index*> stale;
    for (Index& index : kept) {
      if (!IsCurrent(index)) stale.push_back(&index);
    }
    if (!stale.empty()) Fill(kind, stale);
  }
}

std::vector<std::string> KeysAt(const std::string& index, const Value& value, size_t count,
                                const std::optional<std::string>& after, bool orEqual) {
  WriteTouchedOf(index);
  Statement queryKept(!after ? "SELECT key FROM indexed WHERE name = ? AND value = ? ORDER BY key LIMIT ?"
                      : orEqual
                          ? "SELECT key FROM indexed WHERE name = ? AND value = ? AND key >= ? ORDER BY key LIMIT ?"
                          : "SELECT key FROM indexed WHERE name = ? AND value = ? AND key > ? ORDER BY key LIMIT ?");
  SQLite::Statement& query = queryKept;
  query.bind(1, index);
  BindValue(query, 2, value);
  if (after) BindKey(query, 3, *after);
  query.bind(after ? 4 : 3, static_cast<int64_t>(count));
  std::vector<std::string> keys;
  while (query.executeStep()) {
    ++rowsRead;
    keys.push_back(query.getColumn(0).getString());
  }
  return keys;
}

std::optional<Value> NextValue(const std::string& index, const Value& value, bool upward, bool orEqual) {
  WriteTouchedOf(index);
  const char* comparison = upward ? (orEqual ? ">=" : ">") : (orEqual ? "<=" : "<");
  Statement queryKept(Format("SELECT value FROM indexed WHERE name = ? AND value {0} ? ORDER BY value {1} LIMIT 1",
                             comparison, upward ? "ASC" : "DESC"));
  SQLite::Statement& query = queryKept;
  query.bind(1, index);
  BindValue(query, 2, value);
  if (!query.executeStep()) return std::nullopt;
  ++rowsRead;
  return ValueOf(query.getColumn(0));
}

std::vector<Value> ValuesOf(const std::string& index, const Key& key) {
  WriteTouchedOf(index);
  const auto known = knownValues.find({index, key.text});
  if (known != knownValues.end()) {
    knownByUse.splice(knownByUse.begin(), knownByUse, known->second.used);
    // Counted as the query would count them, so that what a request costs reads the same whatever was asked before.
    rowsRead += known->second.values.size();
    return known->second.values;
  }
  std::vector<Value> values = StoredValues(index, key.text);
  KeepKnown(index, key.text, values);
  return values;
}

void Walk(const std::string& index, const Value& from, bool upward,
          const std::function<bool(const std::string& key, const Value& value)>& visit) {
  constexpr size_t kPage = 32;
  for (auto value = NextValue(index, from, upward, true); value; value = NextValue(index, *value, upward)) {
    std::optional<std::string> after;
    for (std::vector<std::string> keys; !(keys = KeysAt(index, *value, kPage, after)).empty(); after = keys.back()) {
      for (const std::string& key : keys) {
        if (!visit(key, *value)) return;
      }
      if (keys.size() < kPage) break;
    }
  }
}

std::vector<Value> PiecesOf(const std::string& text) {
  std::vector<Value> pieces{std::string()};
  for (size_t at = 0; at < text.size(); ++at) {
    for (size_t length = 1; length <= kLongestPiece && at + length <= text.size(); ++length) {
      pieces.emplace_back(text.substr(at, length));
    }
  }
  return pieces;
}

std::vector<Value> SuffixesOf(const std::string& text) {
  std::vector<Value> suffixes;
  for (size_t at = 0; at + kLongestPiece < text.size(); ++at) suffixes.emplace_back(text.substr(at));
  return Distinct(std::move(suffixes));
}

namespace {

/// The keys that lie at the first suffixes that begin with `text`, those of `rows` suffixes at most, as the index
/// orders keys (numbers first, in their order), and whether they are all.
std::pair<std::set<Value>, bool> KeysAtSuffixes(const std::string& suffixes, const std::string& text, size_t rows) {
  WriteTouchedOf(suffixes);
  Statement queryKept("SELECT value, key FROM indexed WHERE name = ? AND value >= ? ORDER BY value LIMIT ?");
  SQLite::Statement& query = queryKept;
  query.bind(1, suffixes);
  query.bind(2, text);
  query.bind(3, static_cast<int64_t>(rows + 1));
  std::set<Value> keys;
  for (size_t read = 0; query.executeStep(); ++read) {
    ++rowsRead;
    if (!query.getColumn(0).getString().starts_with(text)) return {std::move(keys), true};
    if (read == rows) return {std::move(keys), false};
    keys.insert(ValueOf(query.getColumn(1)));
  }
  return {std::move(keys), true};
}

std::string KeyText(const Value& key) {
  const auto* number = std::get_if<int64_t>(&key);
  return number ? std::to_string(*number) : std::get<std::string>(key);
}

}  // namespace

/// A short text is a piece itself. A longer one begins a suffix of each text that holds it, and those suffixes lie
/// together in their index, where no text stands that does not hold it: when fewer than `count` hold it, they are all.
/// Otherwise the texts that hold all its pieces of the longest kind are found in the order of keys, by leaping from
/// piece to piece, each to its first key at or after the last that another has given, and each is read whole.
std::vector<std::string> KeysHolding(const std::string& pieces, const std::string& suffixes, const std::string& whole,
                                     const std::string& text, size_t count) {
  if (text.size() <= kLongestPiece) return KeysAt(pieces, text, count);
  auto [holders, isAll] = KeysAtSuffixes(suffixes, text, count);
  if (!isAll) {
    std::vector<std::string> longest;
    for (size_t at = 0; at + kLongestPiece <= text.size(); ++at) longest.push_back(text.substr(at, kLongestPiece));
    std::ranges::sort(longest);
    longest.erase(std::unique(longest.begin(), longest.end()), longest.end());

    std::vector<std::string> found;
    std::optional<std::string> candidate;
    bool isIncluded = true;  // whether the candidate itself may be the next
    size_t agreeing = 0;
    size_t leaps = 0;
    for (size_t next = 0; found.size() < count && leaps < kMostLeaps; next = (next + 1) % longest.size(), ++leaps) {
      const std::vector<std::string> at = KeysAt(pieces, longest[next], 1, candidate, isIncluded);
      if (at.empty()) break;
      if (at.front() != candidate) {
        candidate = at.front();
        isIncluded = true;
        agreeing = 0;
      }
      if (++agreeing < longest.size()) continue;
      const std::vector<Value> texts = ValuesOf(whole, *candidate);
      if (!texts.empty() && std::get<std::string>(texts.front()).find(text) != std::string::npos) {
        found.push_back(*candidate);
      }
      isIncluded = false;
      agreeing = 0;
    }
    // Those found in the order of keys come first; when the leaps ran out among texts made to hold all the pieces,
    // the first suffixes' fill up the rest.
    if (leaps < kMostLeaps) return found;
    for (const std::string& key : found) holders.insert(IsNumber(key) ? Value(std::stoll(key)) : Value(key));
  }
  std::vector<std::string> keys;
  for (const Value& key : holders) {
    if (keys.size() == count) break;
    keys.push_back(KeyText(key));
  }
  return keys;
}

size_t CachedBytes() { return cachedBytes; }

size_t KnownValuesBytes() { return knownBytes; }

LogHolds TakeLogHolds() { return checkpoints->TakeHolds(); }

int64_t PagesLogged() { return pagesLogged; }

uint64_t RowsRead() { return rowsRead; }

uint64_t BytesWrittenOut() { return bytesWrittenOut; }

void CountWrittenOut(size_t bytes) { bytesWrittenOut += bytes; }

void AfterCommit(std::function<void()> action) { afterCommit.push_back(std::move(action)); }

/// Throws when another server holds it still after a while.
Files::FileLock Lock(const std::filesystem::path& file) {
  const std::filesystem::path path = file.string() + ".lock";
  for (int waited = 0;; waited += 10) {
    if (std::optional<Files::FileLock> lock = Files::FileLock::TryTake(path)) return std::move(*lock);
    if (waited >= kLockPatienceMs) throw std::runtime_error("another server has it locked");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Open(const std::filesystem::path& file, size_t mostLogBytes, size_t mostCached, size_t mostKnown) try {
  mostCachedBytes = mostCached;
  mostKnownBytes = mostKnown;
  lockFile = Lock(file);
  database =
      std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kLockPatienceMs);
  // A log that starts again from its beginning is cut to the limit, so that what a burst made it grow to goes too.
  cutTo = static_cast<int64_t>(mostLogBytes);
  database->exec(Format("PRAGMA journal_size_limit = {0}", cutTo));
  // Pages that a change frees are left as they are rather than overwritten with zeros, as the system's library does
  // by default, which doubled the pages that a saved game written anew gave the log (35 rather than 19).
  database->exec("PRAGMA secure_delete = FAST");
  database->exec(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;"
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS records (kind TEXT, key TEXT, value BLOB, value_at INTEGER, value_length INTEGER, "
      "PRIMARY KEY (kind, key));"
      "CREATE TABLE IF NOT EXISTS indexed (name TEXT, value, key, PRIMARY KEY (name, value, key)) WITHOUT ROWID;"
      "CREATE INDEX IF NOT EXISTS indexed_by_key ON indexed (name, key);"
      "CREATE TABLE IF NOT EXISTS parts (name TEXT, key, grp TEXT, amount INTEGER, PRIMARY KEY (name, key));"
      "CREATE TABLE IF NOT EXISTS groups (name TEXT, key, total INTEGER, records INTEGER, PRIMARY KEY (name, key));"
      "CREATE TABLE IF NOT EXISTS index_versions (name TEXT PRIMARY KEY, version INTEGER);"
      "COMMIT");
  {
    // A world of a server before this one stores each record as its value alone, as this one stores the shorter.
    bool hasRoom = false;
    SQLite::Statement columns(*database, "SELECT name FROM pragma_table_info('records')");
    while (columns.executeStep()) hasRoom = hasRoom || columns.getColumn(0).getString() == "value_at";
    columns.reset();
    if (!hasRoom) {
      database->exec(
          "BEGIN IMMEDIATE; ALTER TABLE records ADD COLUMN value_at INTEGER;"
          "ALTER TABLE records ADD COLUMN value_length INTEGER; COMMIT");
    }
  }
  ::sqlite3_wal_hook(
      database->getHandle(),
      [](void*, sqlite3*, const char*, int pages) {
        // After the log started again from its beginning, all its pages are new.
        pagesLogged += pages >= pagesInLog ? pages - pagesInLog : pages;
        pagesInLog = pages;
        return SQLITE_OK;
      },
      nullptr);
  checkpoints = std::make_unique<Checkpoints>(file, mostLogBytes);
} catch (const std::exception& failure) {
  Close();
  throw std::runtime_error(Format("cannot use {0}: {1}", file.string(), failure.what()));
}

void CheckParts(bool on) { checkingParts = on; }

void Close() {
  checkpoints.reset();
  statements.clear();
  indexes.clear();
  mapParts.clear();
  ForgetAll();
  database.reset();
  lockFile.reset();
}

void Transact(const std::function<void()>& work) {
  // As the database would refuse it, rather than wait for itself.
  if (transacting) throw std::logic_error("a transaction within a transaction");
  {
    const std::scoped_lock held(writing);
    transacting = true;
    const struct Done {
      ~Done() { transacting = begun = false; }
    } done;
    if (const int64_t wanted = checkpoints->CutTo(); wanted != cutTo) {
      database->exec(Format("PRAGMA journal_size_limit = {0}", wanted));
      cutTo = wanted;
    }
    try {
      work();
      for (const Address& address : touched) WriteIfChanged(address, true);
      if (begun) Statement("COMMIT")->exec();
    } catch (...) {
      // Unless the database has rolled it back itself, as it does after some failures.
      if (::sqlite3_get_autocommit(database->getHandle()) == 0) Statement("ROLLBACK")->tryExecuteStep();
      ForgetAllKnown();
      for (const Address& address : std::exchange(touched, {})) Forget(address);
      for (const Address& address : std::exchange(putNow, {})) Forget(address);
      for (const auto& [kind, prefix] : std::exchange(erasedNow, {})) {
        for (auto at = cache.lower_bound({kind, prefix});
             at != cache.end() && at->first.first == kind && at->first.second.starts_with(prefix);) {
          at = Forget(at);
        }
      }
      flushed.clear();
      afterCommit.clear();
      LetGoOfParsedNow();
      throw;
    }
  }
  touched.clear();
  putNow.clear();
  erasedNow.clear();
  flushed.clear();
  LetGoOfParsedNow();
  while (!byUse.empty() && (cache.size() > kMostCached || cachedBytes > mostCachedBytes)) Forget(byUse.back());
  if (afterCommit.empty()) return;
  // The actions may run transactions of their own, which add theirs anew; the room is kept for the next.
  std::vector<std::function<void()>> actions;
  actions.swap(afterCommit);
  for (const auto& action : actions) Debug::Contain(action);
  actions.clear();
  if (afterCommit.empty()) afterCommit.swap(actions);
}

}  // namespace Store
