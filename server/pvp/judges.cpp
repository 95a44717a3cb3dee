#include "server/pvp/judges.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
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
  /// Of the attacker's game connection when the fight ended: the judges take the addresses in turn.
  std::string address;
  Work work;
};

/// The requests for a fight's end that wait for its settlement, at most: a client asks again after each cut, and
/// one that asks again and again while the fight waits for a judge is answered for the latest alone.
constexpr size_t kMostAnswersWaiting = 4;

/// Who waits for a fight's settlement: the requests for its end, and the new attack that is to begin after it.
struct Waiting {
  std::deque<LaterAnswer> answers;
  std::optional<std::pair<LaterAnswer, std::function<std::string()>>> then;
};

/// The attackers whose fights wait or are fought. Only on the server's thread.
std::map<uint32_t, Waiting> judging;

void Settle(const Case& judged, const Settlement& settlement) {
  auto entry = judging.extract(judged.attackerId);
  const Answer answer = settlement ? Attempt(settlement) : Answer{network::StatusFailed};
  if (entry.empty()) return;
  for (const LaterAnswer& waiting : entry.mapped().answers) waiting(answer.code, answer.body);
  if (const auto& then = entry.mapped().then) {
    const Answer next = Attempt(then->second);
    then->first(next.code, next.body);
  }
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
      waiting_.clear();
      turns_.clear();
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
      std::deque<Case>& ofAddress = waiting_[next.address];
      if (ofAddress.empty()) turns_.push_back(next.address);
      ofAddress.push_back(std::move(next));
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
          return stopping_ || (!held_ && !turns_.empty() && (first || firstBusy_));
        });
        if (stopping_) return;
        next = TakeNext();
        if (first) firstBusy_ = true;
        // The others take what came while the first was free.
        if (first && !turns_.empty()) wakeOthers_.notify_all();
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

  /// The first fight of the address whose turn it is; the address goes to the end of the turns if it has more.
  Case TakeNext() {
    const std::string address = std::move(turns_.front());
    turns_.pop_front();
    const auto ofAddress = waiting_.find(address);
    Case next = std::move(ofAddress->second.front());
    ofAddress->second.pop_front();
    if (ofAddress->second.empty()) {
      waiting_.erase(ofAddress);
    } else {
      turns_.push_back(address);
    }
    return next;
  }

  void WakeAll() {
    wakeFirst_.notify_all();
    wakeOthers_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wakeFirst_;
  std::condition_variable wakeOthers_;
  /// The fights that wait for a judge, by the addresses of their attackers, each in the order in which they ended.
  std::map<std::string, std::deque<Case>> waiting_;
  /// The addresses that have fights waiting, in the order of their turns.
  std::deque<std::string> turns_;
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
    Waiting& waiting = judging[attackerId];
    if (answer) waiting.answers.push_back(answer);
    TheCourt().Add({attackerId, Gateway::AddressOf(attackerId), work});
  });
}

void AnswerAlso(uint32_t attackerId, LaterAnswer answer) {
  Store::AfterCommit([attackerId, answer = std::move(answer)] {
    const auto waiting = judging.find(attackerId);
    // Settled meanwhile, which the commit that queued this cannot have seen: there is nothing left to wait for.
    if (waiting == judging.end()) return answer(network::StatusReportFightEndReportError, {});
    std::deque<LaterAnswer>& answers = waiting->second.answers;
    answers.push_back(answer);
    if (answers.size() > kMostAnswersWaiting) {
      answers.front()(network::StatusReportFightEndReportError, {});
      answers.pop_front();
    }
  });
}

void Then(uint32_t attackerId, LaterAnswer answer, std::function<std::string()> next) {
  Store::AfterCommit([attackerId, answer = std::move(answer), next = std::move(next)] {
    const auto waiting = judging.find(attackerId);
    if (waiting == judging.end()) return answer(network::StatusFailed, {});
    // Each would begin after the one before and take its place, all in the settlement's one piece of work: the
    // latest alone begins, and the one that it replaces is refused as a match asked for again.
    auto& then = waiting->second.then;
    if (then) then->first(network::StatusFightRepeatedMath, {});
    then.emplace(answer, next);
  });
}

bool IsJudging(uint32_t attackerId) { return judging.contains(attackerId); }

int Count() { return TheCourt().Count(); }

void Hold(bool held) { TheCourt().Hold(held); }

// The court is made by the first fight, before which none is owed.
bool Owed() { return !judging.empty() && !TheCourt().Held(); }

}  // namespace Judges
