#include "server/pvp/judges.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "base/debug.h"
#include "platform/process.h"
#include "platform/tcp.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"

namespace Judges {
namespace {

/// Half the cores, so that the server's thread and the web's keep theirs while many fights end at once.
constexpr unsigned kMostJudges = 8;
/// Beside the server's thread, which answers the heartbeats, the judges but the first yield. The first, which takes
/// each fight that comes while it is free, keeps the server's own share: a raid of some seconds takes a judge some
/// milliseconds, and a yielding judge waited tens of them for its share on a busy machine, while a player waits for
/// his raid's end as for any other answer.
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

class Court {
 public:
  Court() {
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, kMostJudges);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this, first = i == 0] { Serve(first); });
  }

  ~Court() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
      cases_.clear();
    }
    WakeAll();
    for (std::thread& thread : threads_) thread.join();
  }

  int Count() const { return static_cast<int>(threads_.size()); }

  bool Held() {
    const std::scoped_lock lock(mutex_);
    return held_;
  }

  void Hold(bool held) {
    {
      const std::scoped_lock lock(mutex_);
      held_ = held;
    }
    WakeAll();
  }

  /// Wakes the first judge if it is free, or else one of the others: a judge that wakes takes the lock, and one that
  /// yields may lose the processor while it holds it, which the server's thread then waits for.
  void Add(Case next) {
    bool firstFree = false;
    {
      const std::scoped_lock lock(mutex_);
      cases_.push_back(std::move(next));
      firstFree = !firstBusy_;
    }
    (firstFree ? wakeFirst_ : wakeOthers_).notify_one();
  }

 private:
  /// The first judge takes each fight while it is free; the others, which yield, only those that come while it is
  /// not.
  void Serve(bool first) {
    if (!first) Process::LowerThisThread(kJudgesNiceness);
    for (;;) {
      Case next;
      {
        std::unique_lock lock(mutex_);
        (first ? wakeFirst_ : wakeOthers_).wait(lock, [&] {
          return stopping_ || (!held_ && !cases_.empty() && (first || firstBusy_));
        });
        if (stopping_) return;
        next = std::move(cases_.front());
        cases_.pop_front();
        if (first) firstBusy_ = true;
        // The others take what came while the first was free.
        if (first && !cases_.empty()) wakeOthers_.notify_all();
      }
      Settlement settlement;
      try {
        settlement = next.work();
      } catch (const std::exception& failure) {
        Debug::LogException(failure);
      }
      // What the work holds, such as the battle's map, goes here rather than on the server's thread.
      next.work = nullptr;
      const std::scoped_lock lock(mutex_);
      if (first) firstBusy_ = false;
      if (stopping_) return;
      judged_.emplace_back(std::move(next), std::move(settlement));
      if (!settling_) {
        settling_ = true;
        Tcp::Post([this] { SettleOne(); });
      }
    }
  }

  /// On the server's thread, one settlement in each turn of its loop: what came on the sockets meanwhile is served
  /// between two, however many judgements end at once. Posted all together, they would go before it all.
  void SettleOne() {
    std::pair<Case, Settlement> next;
    {
      const std::scoped_lock lock(mutex_);
      next = std::move(judged_.front());
      judged_.pop_front();
    }
    Gateway::RunChore([&] { Settle(next.first, next.second); });
    const std::scoped_lock lock(mutex_);
    settling_ = !judged_.empty();
    if (settling_) Tcp::Post([this] { SettleOne(); });
  }

  void WakeAll() {
    wakeFirst_.notify_all();
    wakeOthers_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wakeFirst_;
  std::condition_variable wakeOthers_;
  std::deque<Case> cases_;
  /// Judged, and waiting for the server's thread.
  std::deque<std::pair<Case, Settlement>> judged_;
  bool settling_ = false;
  /// Whether the first judge fights one.
  bool firstBusy_ = false;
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

// The court is made by the first fight, before which none is owed.
bool Owed() { return !judging.empty() && !TheCourt().Held(); }

}  // namespace Judges
