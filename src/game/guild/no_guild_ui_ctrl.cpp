/*
 * Runs the finder for players without a guild: three tabs that recommend, found or search, and a
 * tip beside a tapped battle marker. Toggles report to OnTabChanged, which counts the visit and
 * shows the page. RefreshUI brings everything to a known state and opens one tab through that same
 * path. The shown tab is kept as its index plus one, so that 0 can mean none.
 */
#include "game/guild/no_guild_ui_ctrl.h"

#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/guild/guild_membership.h"
#include "game/guild/screens/guild_widgets.h"

REGISTER_COMPONENT(NoGuildView)
REGISTER_COMPONENT(NoGuildUICtrl)

namespace {

constexpr int kTabs = 3;
// Indexed by NoGuildTabEnum, so the order must match it.
constexpr int kTabEvents[kTabs] = {1803, 1807, 1817};
constexpr Vec2 kTipOffset{4.8f, -0.4f};
constexpr float kTipGrowSeconds = 0.2f, kTipSeconds = 3;

}  // namespace

void NoGuildUICtrl::OnCreate() {
  view->recommendInterface->Init();
  view->establishInterface->Init();
  view->searchInterface->Init();
  view->recommendInterface->Event_ClickAttendButton.Add(this, &NoGuildUICtrl::ShowAttendTip);
  view->searchInterface->Event_ClickAttendButton.Add(this, &NoGuildUICtrl::ShowAttendTip);
  for (int index = 0; index < kTabs; ++index) {
    TabToggle(index).onValueChanged.Add(this, [this, index](bool on) { OnTabChanged(index, on); });
  }
}

Handle<BindableView> NoGuildUICtrl::TabInterface(int index) const {
  switch (static_cast<NoGuildTabEnum>(index)) {
    case NoGuildTabEnum::Recommend:
      return view->recommendInterface;
    case NoGuildTabEnum::Establish:
      return view->establishInterface;
    case NoGuildTabEnum::Search:
      return view->searchInterface;
  }
  return {};
}

Toggle& NoGuildUICtrl::TabToggle(int index) const {
  switch (static_cast<NoGuildTabEnum>(index)) {
    case NoGuildTabEnum::Recommend:
      return *view->recommendToggle;
    case NoGuildTabEnum::Establish:
      return *view->establishToggle;
    case NoGuildTabEnum::Search:
      break;
  }
  return *view->searchToggle;
}

void NoGuildUICtrl::RefreshUI(NoGuildTabEnum tab) {
  // Must be cleared before OnTabChanged runs. If Recommend was shown, curIndex is 1; reopening it
  // would match 0 + 1 and return early, leaving the page hidden by the loop below.
  curIndex = 0;
  view->attendTipTrans->SetActive(false);
  for (int index = 0; index < kTabs; ++index) {
    TabToggle(index).SetIsOnWithoutNotify(false);
    TabInterface(index)->SetActive(false);
  }
  const int index = static_cast<int>(tab);
  TabToggle(index).SetIsOnWithoutNotify(true);
  OnTabChanged(index, true);
}

void NoGuildUICtrl::OnTabChanged(int index, bool on) {
  // Hiding leaves curIndex alone; the tab that is turned on replaces it. Going from Recommend to
  // Search hides page 0, then counts event 1817 and sets curIndex to 3.
  if (!on) return TabInterface(index)->SetActive(false);
  GameAnalysisMgr::GameAnalysisMethod(kTabEvents[index]);
  if (curIndex == index + 1) return;
  curIndex = index + 1;
  switch (static_cast<NoGuildTabEnum>(index)) {
    case NoGuildTabEnum::Recommend:
      return view->recommendInterface->Show();
    case NoGuildTabEnum::Establish:
      return view->establishInterface->Show();
    case NoGuildTabEnum::Search:
      return view->searchInterface->Show();
  }
}

// The recommendations live in GuildModel and not in the tab, so they are cleared here along with
// what the two other tabs hold.
void NoGuildUICtrl::Reset() {
  GuildModel::RecommendList.clear();
  view->establishInterface->Reset();
  view->searchInterface->Reset();
}

void NoGuildUICtrl::OnCloseButtonClick() {
  Close([this] { Reset(); });
}

void NoGuildUICtrl::ShowAttendTip(Node& row) {
  view->attendTipTrans->SetActive(true);
  view->attendTipTrans->SetPosition(PopUpPoint(row, kTipOffset));
  // A growth still running from an earlier tap would go on writing the scale, so it is stopped
  // before the scale returns to 0.
  Tweens::Kill(view->attendTipTrans);
  view->attendTipTrans->SetLocalScale(0);
  Tweens::Scale(view->attendTipTrans, 1, kTipGrowSeconds);
  // The earlier tap's timer would hide the new tip too soon. With taps at 0 and 2 seconds the tip
  // now goes at 5, not at 3.
  TimerMgr::CloseIfOpen(tipTimer_);
  tipTimer_ = TimerMgr::StartOneTimerWithSecond(
      kTipSeconds, Guarded(this, [this] { view->attendTipTrans->SetActive(false); }), true);
}
