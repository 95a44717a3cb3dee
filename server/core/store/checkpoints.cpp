// The thread that writes the store's log back into the database as the server writes on, and starts it again from
// its beginning between two transactions, or holding them off for its last pages.
#include "server/core/store/internal.h"

#include <sqlite3.h>

#include <condition_variable>
#include <thread>

#include "base/debug.h"
#include "platform/files.h"

namespace Store::internal {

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
          // Once the server's transactions may go on.
          if (std::exchange(dropBeyondCut_, false)) DropBeyondCut();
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

  LogSize Size() const {
    std::error_code missing;
    const auto bytes = std::filesystem::file_size(log_, missing);
    return {.bytes = missing ? 0 : static_cast<int64_t>(bytes), .most = mostBytes_};
  }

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
          dropBeyondCut_ = outgrown;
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
    dropBeyondCut_ = outgrown && after->first == after->second;
    return after->first == after->second;
  }

  /// Once all of a log that has outgrown its limit is written back, and so synced, outside the hold: lets the system
  /// drop from its memory the pages of the log's file beyond the size to which its next start cuts it, which hold only
  /// frames written back. The cut runs in the server's transaction that starts the log again, and freeing 32 MiB of
  /// cached pages there held the server's thread 7 to 14 ms, each time that a file which had outgrown the limit started
  /// again; the cut then has little to free.
  void DropBeyondCut() const { Files::DropCachedPages(log_, cutTo_); }

  SQLite::Database connection_;
  const std::filesystem::path log_;
  const int64_t mostBytes_, pageBytes_;
  std::atomic<int64_t> cutTo_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  /// The tries since the log came to its mark.
  int tries_ = 0;
  bool dropBeyondCut_ = false;
  std::mutex countsMutex_;
  LogHolds counts_;
  std::thread thread_;
};
std::unique_ptr<Checkpoints> checkpoints;

void StartCheckpoints(const std::filesystem::path& file, size_t mostLogBytes) {
  checkpoints = std::make_unique<Checkpoints>(file, mostLogBytes);
}

void StopCheckpoints() { checkpoints.reset(); }

int64_t CheckpointsCutTo() { return checkpoints->CutTo(); }

}  // namespace Store::internal

namespace Store {

using namespace internal;

LogHolds TakeLogHolds() { return checkpoints->TakeHolds(); }

int64_t PagesLogged() { return pagesLogged; }

LogSize LogFileSize() { return checkpoints->Size(); }

}  // namespace Store
