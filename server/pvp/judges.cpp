#include "server/pvp/judges.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "base/debug.h"
#include "platform/tcp.h"
#include "server/core/registry.h"
#include "tables/table_data_mgr.h"

namespace Judges {
namespace {

/// Half the cores, so that the server's thread and the web's keep theirs while many fights end at once.
constexpr unsigned kMostJudges = 8;
/// Beside the server's thread, which answers the heartbeats, a judge yields.
constexpr int kJudgesNiceness = 10;

struct Case {
  uint32_t attackerId = 0;
  LaterAnswer answer;
  Work work;
};

/// The attackers whose fights wait or are fought. Only on the server's thread.
std::set<uint32_t> judging;

void Settle(const Case& judged, const Settlement& settlement) {
  judging.erase(judged.attackerId);
  const Answer answer = settlement ? Attempt(settlement) : Answer{network::StatusFailed};
  judged.answer(answer.code, answer.body);
}

void Yield() {
#ifdef __linux__
  // The niceness of one thread of the process.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kJudgesNiceness);
#endif
}

class Court {
 public:
  Court() {
    // A table is parsed by its first read, and the judges read them all at once.
    TableDataMgr::LoadAllTableData();
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMostJudges);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Serve(); });
  }

  ~Court() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
      cases_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  int Count() const { return static_cast<int>(threads_.size()); }

  void Hold(bool held) {
    {
      const std::scoped_lock lock(mutex_);
      held_ = held;
    }
    wake_.notify_all();
  }

  void Add(Case next) {
    {
      const std::scoped_lock lock(mutex_);
      cases_.push_back(std::move(next));
    }
    wake_.notify_one();
  }

 private:
  void Serve() {
    Yield();
    for (;;) {
      Case next;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || (!held_ && !cases_.empty()); });
        if (stopping_) return;
        next = std::move(cases_.front());
        cases_.pop_front();
      }
      Settlement settlement;
      try {
        settlement = next.work();
      } catch (const std::exception& failure) {
        Debug::LogException(failure);
      }
      const std::scoped_lock lock(mutex_);
      if (stopping_) return;
      Tcp::Post([next = std::move(next), settlement = std::move(settlement)] { Settle(next, settlement); });
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Case> cases_;
  bool held_ = false;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

/// Made at the first fight, after the sockets, and gone before them.
Court& TheCourt() {
  static Court court;
  return court;
}

}  // namespace

void Submit(uint32_t attackerId, LaterAnswer answer, Work work) {
  Require(!IsJudging(attackerId), network::StatusReportFightIllegalError);
  Store::AfterCommit([attackerId, answer = std::move(answer), work = std::move(work)] {
    judging.insert(attackerId);
    TheCourt().Add({attackerId, answer, work});
  });
}

bool IsJudging(uint32_t attackerId) { return judging.contains(attackerId); }

int Count() { return TheCourt().Count(); }

void Hold(bool held) { TheCourt().Hold(held); }

}  // namespace Judges
