// The desktop's stand-ins for the phone's services: no money moves, no video plays and nothing leaves the machine.
// A test chooses how they answer, and reads what they were given.
#pragma once

#include <deque>
#include <vector>

#include "platform/services/services.h"

namespace Desktop {

enum class Payment {
  Paid,
  PaidUnanswered,  ///< The ticket is kept, but the game does not hear of it.
  Cancelled,
  Abandoned,  ///< The store closes without a result.
};

enum class Video { Finished, ClosedEarly, FailsToLoad, FailsToShow };

struct Outcomes {
  Payment payment = Payment::Paid;
  Video video = Video::Finished;
  bool signInSucceeds = true;
  std::string signInName;
  std::string signInAvatar;
};

inline Outcomes outcomes;

/// The ids of the store's unfinished tickets.
std::vector<std::string> Tickets();
inline std::map<int, Notification> scheduledNotifications;
/// The latest ones.
inline std::deque<AnalyticsRecord> analyticsRecords;

/// Keeps an answer for the next `Services::DeliverAnswers`.
void AnswerLater(std::function<void()> answer);

}  // namespace Desktop
