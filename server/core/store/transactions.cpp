// Opening and closing the store, and the transactions that save all that a request changed or, when it fails,
// nothing, and forget what they kept of it.
#include "server/core/store/internal.h"

#include <sqlite3.h>

#include <thread>

#include "base/debug.h"
#include "base/format.h"

namespace Store::internal {

/// Throws when another server holds it still after a while.
Files::FileLock Lock(const std::filesystem::path& file) {
  const std::filesystem::path path = file.string() + ".lock";
  for (int waited = 0;; waited += 10) {
    if (std::optional<Files::FileLock> lock = Files::FileLock::TryTake(path)) return std::move(*lock);
    if (waited >= kLockPatienceMs) throw std::runtime_error("another server has it locked");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void FailCheck(const std::string& what) {
  if (failedCheck) failedCheck(what);
  throw std::logic_error(what);
}

}  // namespace Store::internal

namespace Store {

using namespace internal;

void AfterCommit(std::function<void()> action) { afterCommit.push_back(std::move(action)); }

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
  StartCheckpoints(file, mostLogBytes);
} catch (const std::exception& failure) {
  Close();
  throw std::runtime_error(Format("cannot use {0}: {1}", file.string(), failure.what()));
}

void CheckParts(bool on, std::function<void(const std::string& what)> failed) {
  checkingParts = on;
  failedCheck = std::move(failed);
}

void Close() {
  StopCheckpoints();
  statements.clear();
  indexes.clear();
  mapParts.clear();
  ForgetAll();
  keptAlways.clear();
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
    if (const int64_t wanted = CheckpointsCutTo(); wanted != cutTo) {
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
