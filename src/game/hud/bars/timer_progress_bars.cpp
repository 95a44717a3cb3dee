/*
 * Turns a timer's remaining time into the fill of a bar. Refresh chooses the timer, and
 * RefreshBarState can hold the bar full, which makes UpdateBar leave it alone until it is
 * released.
 */
#include "game/hud/bars/timer_progress_bars.h"

#include "framework/time_form_data.h"
#include "game/hud/hud_util.h"

REGISTER_COMPONENT(ProductionBar)
REGISTER_COMPONENT(SurvivalProgressbar)

void BaseTimerProgressBar::Refresh(const TimeFormData& timer, float totalTime, int der) {
  der_ = der;
  // Without remaining time the bar goes to its end, which is full for `der` 1 and empty otherwise.
  // ShowElapsed reads `der_`, so that is set first.
  if (!Hud::RemainingSeconds(timer.needTimer)) return ShowElapsed(1);
  timer_ = timer.needTimer;
  totalTime_ = totalTime;
  fillingState_ = false;
  UpdateBar();
}

void BaseTimerProgressBar::RefreshBarState(bool full) {
  fillingState_ = full;
  ShowElapsed(full ? 1 : 0);
}

void BaseTimerProgressBar::UpdateBar() {
  const std::optional<float> seconds = Hud::RemainingSeconds(timer_);
  // With 30 of 120 seconds left, the elapsed share is 1 - 0.25 = 0.75.
  if (seconds && !fillingState_) ShowElapsed(1 - Hud::Share(*seconds, totalTime_, 0));
}

void BaseTimerProgressBar::Clear() {
  Fill(0);
  timer_ = 0;
  totalTime_ = 0;
}
