/*
 * Shows the number of action points and the progress towards the next one. The number is rewritten
 * when the model raises its event, whereas countdown and fill are polled every frame from the
 * model's timer. The tip runs on a chain of tweens that ends by hiding it.
 */
#include "game/account/action_points/action_point_bar.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "engine/tween/tween.h"
#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "l10n/l10_mgr.h"

REGISTER_COMPONENT(ActionPointBar)

namespace {

constexpr TextId kFullText = 211000025;
constexpr int kChapterTipEvent = 2103;
constexpr int kMatchTipEvent = 2106;
constexpr float kTipGrowSeconds = 0.2f;
constexpr float kTipSeconds = 3;

}  // namespace

void ActionPointBar::OnAwake() {
  ActionPointModel::Event_ActionPointChanged.Add(this, &ActionPointBar::ShowCount);
  tipButton->onClick.Add(this, &ActionPointBar::ShowTip);
}

void ActionPointBar::Show() {
  ShowCount();
  tipTrans->SetActive(false);
}

void ActionPointBar::ShowCount() { apCountText->SetText(std::to_string(ActionPointModel::ActionPoint())); }

void ActionPointBar::OnUpdate() {
  // Looked up anew each frame, because the model replaces its timer and an ended one is recycled.
  const Loan<TimerData> timer = TimerMgr::GetTimerData(ActionPointModel::ActionPointRecoverTimer());
  // A missing, paused or closed timer all lead to the same display: the full text and a filled
  // bar.
  const bool running = timer && timer->Status() == TimerStatus::Running;
  apCountTimerText->SetText(running ? ComUtil::GetTimeStr2(timer->RemainTimeToSecond()) : L10Mgr::GetText(kFullText));
  sliderValue->SetFillAmount(running ? timer->Progress() : 1);
}

void ActionPointBar::ShowTip() {
  if (pveContent && pveContent->ActiveSelf()) GameAnalysisMgr::GameAnalysisMethod(kChapterTipEvent);
  if (pvpContent && pvpContent->ActiveSelf()) GameAnalysisMgr::GameAnalysisMethod(kMatchTipEvent);
  // Stops the chain of an earlier click, whose end would otherwise hide the tip that is being
  // opened now.
  Tweens::Kill(tipTrans);
  tipTrans->SetLocalScale(0);
  tipTrans->SetActive(true);
  Tweens::Scale(tipTrans, 1.f, kTipGrowSeconds).OnComplete([tip = tipTrans] {
    // Scaling from 1 to 1 changes nothing visible; it serves as a 3 second delay that the kill
    // above can also stop.
    Tweens::Scale(tip, 1.f, kTipSeconds).OnComplete([tip] { tip->SetActive(false); });
  });
}
