/*
 * Fills a bar from a running timer and lends such bars from one pool. Each update turns the
 * timer's remaining seconds into the share that has passed; while the timer is not running the bar
 * keeps its last fill. Bars with and without a countdown go back to the same pool.
 */
#include "game/hud/bars/progress_bar.h"

#include "framework/time_util.h"
#include "framework/timer_mgr.h"
#include "game/hud/hud_util.h"
#include "resources/view_pool.h"

REGISTER_COMPONENT(ProgressBar)

void ProgressBar::Initialize(int timerId, float timerInterval) {
  timerId_ = timerId;
  timerInterval_ = timerInterval;
  // Draws at once, so that with a running timer the bar does not wait for the next frame.
  OnUpdate();
}

void ProgressBar::Initialize(int timerId, float timerInterval, std::string_view sortingLayer, int baseOrder) {
  SetSortingLayer(sortingLayer, baseOrder);
  Initialize(timerId, timerInterval);
}

void ProgressBar::OnUpdate() {
  if (TimerMgr::GetTimerStatus(timerId_) != TimerStatus::Running) return;
  const float seconds = TimerMgr::GetRemainTimeToSecond(timerId_);
  // With an interval of 10 and 4 seconds left, the bar shows 6 parts of 10.
  forceground->SetFillAmount(Hud::Share(timerInterval_ - seconds, timerInterval_));
  if (countdown->ActiveSelf()) countdown->SetText(TimeUtil::ConvertSecondsToDateTime_Colon(seconds, true));
}

namespace PoolMgr {
namespace {

ViewPool<ProgressBar> progressPool{"ProgressBar", PoolRoot, {.beforeOne = &ProgressBar::Clear}};

Loan<ProgressBar> Lend(bool withCountdown) {
  const Loan<ProgressBar> bar = progressPool.Get();
  // Set for both kinds at every loan, since the last user may have left the label the other way.
  bar->countdown->SetActive(withCountdown);
  return bar;
}

}  // namespace

Loan<ProgressBar> GetOneProgressBar() { return Lend(true); }

Loan<ProgressBar> GetOneCollectBar() { return Lend(false); }

void RecycleProgressBar(Handle<ProgressBar> bar) { progressPool.RecycleOne(bar); }

void RecycleAllProgressBar() { progressPool.RecycleAll(); }

}  // namespace PoolMgr
