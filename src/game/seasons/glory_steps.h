// What the glory season and the daily glory pass share: the claim ranges of a reward track, the milestone that a
// track previews, and the reply handlers of requests that nothing sends yet.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "game/activities/level_glory_model.h"
#include "net/server_callback.h"
#include "network.pb.h"

namespace GlorySteps {

/// Fills a claim of the steps up to `end`: `normal` starts at the first claimable step; `glory`, present and empty
/// without the advanced tier, at the first step whose general reward alone has been received.
template <class Step>
network::GloryGetRewardEvent ClaimRanges(const std::vector<Ref<Step>>& steps, bool advanced, int end) {
  const auto firstIn = [&steps](GloryItemState state) {
    for (const auto& step : steps) {
      if (step->State == state) return step->level;
    }
    return 0;
  };
  network::GloryGetRewardEvent event;
  event.mutable_normal()->set_begin(firstIn(GloryItemState::CanReceive));
  event.mutable_normal()->set_end(end);
  event.mutable_glory();
  if (advanced) {
    event.mutable_glory()->set_begin(firstIn(GloryItemState::Received_GeneralReward));
    event.mutable_glory()->set_end(end);
  }
  return event;
}

/// The first position above `key` clamped to 0 … count - 2 whose step's level is a multiple of 5. None with fewer
/// than two steps, where that range is empty.
template <class Step>
std::optional<Ref<Step>> NextMilestone(const std::vector<Ref<Step>>& steps, int key) {
  const int count = static_cast<int>(steps.size());
  if (count < 2) return std::nullopt;
  const int start = std::clamp(key, 0, count - 2);
  for (int position = start + 1; position < count; ++position) {
    if (steps[position]->level % 5 == 0) return steps[position];
  }
  return std::nullopt;
}

/// Logs `failure`, a format of the code ({0}) and its name ({1}).
void LogFailure(std::string_view failure, int code);

/// Accepts code 0, where it runs `onSuccess`; any other code is logged with `failure` and changes nothing.
ServerCallback Handler(std::string_view failure, std::function<void()> onSuccess);

template <class Body>
ServerCallback Handler(std::string_view failure, std::function<void(const Body&)> onSuccess) {
  return OnAnyReply<Body>([failure = std::string(failure), onSuccess](int code, const Body& reply) {
    if (code != 0) {
      LogFailure(failure, code);
      return false;
    }
    onSuccess(reply);
    return true;
  });
}

}  // namespace GlorySteps
