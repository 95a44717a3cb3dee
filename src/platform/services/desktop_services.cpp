#include <utility>

#include "base/debug.h"
#include "platform/services/desktop.h"

namespace Desktop {
namespace {

std::vector<std::function<void()>> answers;

class DesktopVideos : public VideoService {
 public:
  void Initialize() override { Tell(Notice::Initialized); }

  void Load(const std::string&) override {
    loaded_ = false;
    if (outcomes.video == Video::FailsToLoad) return Tell(Notice::FailedToLoad, "no video on offer");
    // Queued ahead of the `Loaded` notice, so `IsLoaded` is still false when `Load` returns but
    // true once the handler hears of it.
    AnswerLater([this] { loaded_ = true; });
    Tell(Notice::Loaded);
  }

  bool IsLoaded() const override { return loaded_; }

  void Show() override {
    if (!loaded_ || outcomes.video == Video::FailsToShow) return Tell(Notice::FailedToShow, "cannot be played");
    // A loaded video plays once; the next `Show` needs another `Load`. A failed show returns
    // before this and leaves the flag as it was.
    loaded_ = false;
    if (outcomes.video != Video::ClosedEarly) Tell(Notice::RewardEarned);
    Tell(Notice::Closed);
  }

 private:
  void Tell(Notice notice, std::string message = {}) {
    AnswerLater([this, notice, message = std::move(message)] {
      if (onNotice) onNotice(notice, message);
    });
  }

  bool loaded_ = false;
};

/// Keeps the schedule, and shows nothing.
class DesktopNotifications : public NotificationService {
 public:
  void RegisterChannel(const NotificationChannel&) override {}

  int Schedule(const Notification& notification) override {
    // Incremented first, so ids start at 1 and are not used again after a cancel.
    scheduledNotifications[++lastId_] = notification;
    return lastId_;
  }

  void Cancel(int id) override { scheduledNotifications.erase(id); }
  void CancelAll() override { scheduledNotifications.clear(); }

 private:
  int lastId_ = 0;
};

class DesktopAnalytics : public AnalyticsService {
 public:
  void Report(AnalyticsRecord record) override {
    constexpr size_t kMostKept = 256;
    analyticsRecords.push_back(std::move(record));
    // Drops the oldest record: the 257th report pushes out the first.
    if (analyticsRecords.size() > kMostKept) analyticsRecords.pop_front();
  }
};

}  // namespace

void AnswerLater(std::function<void()> answer) { answers.push_back(std::move(answer)); }

}  // namespace Desktop

VideoService& Services::Videos() {
  static Desktop::DesktopVideos videos;
  return videos;
}

NotificationService& Services::Notifications() {
  static Desktop::DesktopNotifications notifications;
  return notifications;
}

AnalyticsService& Services::Analytics() {
  static Desktop::DesktopAnalytics analytics;
  return analytics;
}

void Services::DeliverAnswers() {
  // The queue is emptied before the first answer runs. What an answer pushes goes to the new queue
  // for the next call, and cannot disturb this loop.
  for (const auto& answer : std::exchange(Desktop::answers, {})) Debug::Contain(answer);
}
