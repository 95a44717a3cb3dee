#include "game/guild/no_guild_ui_ctrl.h"

#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/guild/guild_membership.h"
#include "game/guild/screens/guild_widgets.h"

REGISTER_COMPONENT(NoGuildUICtrl)

namespace {

constexpr int kTabEvents[] = {1803, 1807, 1817};
constexpr Vec2 kTipOffset{4.8f, -0.4f};
constexpr float kTipGrowSeconds = 0.2f, kTipSeconds = 3;

}  // namespace

void NoGuildUICtrl::OnCreate() {
  recommendInterface->Init();
  establishInterface->Init();
  searchInterface->Init();
  recommendInterface->Event_ClickAttendButton.Add(this, &NoGuildUICtrl::ShowAttendTip);
  searchInterface->Event_ClickAttendButton.Add(this, &NoGuildUICtrl::ShowAttendTip);
  for (int index = 0; index < std::ssize(tabs); ++index) {
    tabs[index]->onValueChanged.Add(this, [this, index](bool on) { OnTabChanged(index, on); });
  }
}

Handle<BindableView> NoGuildUICtrl::TabInterface(int index) const {
  switch (static_cast<NoGuildTabEnum>(index)) {
    case NoGuildTabEnum::Recommend:
      return recommendInterface;
    case NoGuildTabEnum::Establish:
      return establishInterface;
    case NoGuildTabEnum::Search:
      return searchInterface;
  }
  return {};
}

void NoGuildUICtrl::RefreshUI(NoGuildTabEnum tab) {
  curIndex = 0;
  attendTipTrans->SetActive(false);
  for (int index = 0; index < std::ssize(tabs); ++index) {
    tabs[index]->SetIsOnWithoutNotify(false);
    TabInterface(index)->SetActive(false);
  }
  const int index = static_cast<int>(tab);
  tabs[index]->SetIsOnWithoutNotify(true);
  OnTabChanged(index, true);
}

void NoGuildUICtrl::OnTabChanged(int index, bool on) {
  if (!on) return TabInterface(index)->SetActive(false);
  GameAnalysisMgr::GameAnalysisMethod(kTabEvents[index]);
  if (curIndex == index + 1) return;
  curIndex = index + 1;
  switch (static_cast<NoGuildTabEnum>(index)) {
    case NoGuildTabEnum::Recommend:
      return recommendInterface->Show();
    case NoGuildTabEnum::Establish:
      return establishInterface->Show();
    case NoGuildTabEnum::Search:
      return searchInterface->Show();
  }
}

void NoGuildUICtrl::Reset() {
  GuildModel::RecommendList.clear();
  establishInterface->Reset();
  searchInterface->Reset();
}

void NoGuildUICtrl::OnCloseButtonClick() {
  Close([this] { Reset(); });
}

void NoGuildUICtrl::ShowAttendTip(Node& row) {
  attendTipTrans->SetActive(true);
  attendTipTrans->SetPosition(PopUpPoint(row, kTipOffset));
  Tweens::Kill(attendTipTrans);
  attendTipTrans->SetLocalScale(0);
  Tweens::Scale(attendTipTrans, 1, kTipGrowSeconds);
  TimerMgr::CloseIfOpen(tipTimer_);
  tipTimer_ =
      TimerMgr::StartOneTimerWithSecond(kTipSeconds, Guarded(this, [this] { attendTipTrans->SetActive(false); }), true);
}
