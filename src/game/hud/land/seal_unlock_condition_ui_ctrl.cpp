/*
 * Fills a screen with the player's power and level against what a sealed area needs, and sends the
 * player on to the task or lottery screen. `OnShow` reads the figures once and keeps no hold on
 * the area, so they stay as they were until the screen is shown again. Each of the two buttons
 * closes this screen and opens its target from the callback given to `Close`.
 */
#include "game/hud/land/seal_unlock_condition_ui_ctrl.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/hud/hud_util.h"
#include "game/map/manager/map_registries.h"
#include "game/shop/lottery_store_ui_ctrl.h"
#include "game/tasks/base_camp_task_ui_ctrl.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(SealUnlockConditionUICtrl)
REGISTER_COMPONENT(SealUnlockConditionView)

namespace {

constexpr TextId kNeedsLevelText{222000008};
constexpr TextId kNeedsPowerText{222000009};
constexpr TextId kLevelAdviceText{222000010};
constexpr TextId kPowerAdviceText{222000011};
constexpr int kShownEvent = 10405;

// The name is typed in by hand and need not match the method: the level button logs
// "OnPveEnhanceButtonHandler ".
void LogButton(std::string_view handler) {
  Debug::Log(Format("SealUnlockConditionUICtrl ------ >>>>>  点击按钮  出发了  {0}", handler));
}

// Having 30 of 50 gives the text "30/50", with the fill set from the same two numbers.
void ShowNeed(Image& fill, Label& text, int have, int need) {
  fill.SetFillAmount(Hud::Share(have, need));
  text.SetText(Format("{0}/{1}", have, need));
}

}  // namespace

void SealUnlockConditionUICtrl::OnCreate() {
  view->levelButton->onClick.Add(this, &SealUnlockConditionUICtrl::OnToLevelUpButtonClick);
  view->powerButton->onClick.Add(this, &SealUnlockConditionUICtrl::OnPowerEnhanceButtonHandler);
}

void SealUnlockConditionUICtrl::OnToLevelUpButtonClick() {
  LogButton("OnPveEnhanceButtonHandler ");
  Close([] { UIMgr::ShowUI<BaseCampTaskUICtrl>(); });
}

void SealUnlockConditionUICtrl::OnPowerEnhanceButtonHandler() {
  LogButton("OnPowerEnhanceButtonHandler");
  Close([] { UIMgr::ShowUI<LotteryStoreUICtrl>(); });
}

void SealUnlockConditionUICtrl::OnShow(const MapUnlockTableData& area) {
  ShowNeed(*view->powerSliderValue, *view->powerSliderValueText, MapMgr::BaseCampMonsterPower(), area.monsterPower);
  TextExpansion::SetText(view->powerDesText, kNeedsPowerText, area.monsterPower);
  TextExpansion::SetText(view->powerReleventText, kPowerAdviceText);
  ShowNeed(*view->levelSliderValue, *view->levelSliderValueText, Hud::PlayerLevel(), area.gamerLevel);
  TextExpansion::SetText(view->levelDesText, kNeedsLevelText, area.gamerLevel);
  TextExpansion::SetText(view->levelReleventText, kLevelAdviceText);
  // Reported on each showing, with the area's id as the detail.
  GameAnalysisMgr::GameAnalysisMethod(kShownEvent, area.id);
}

void SealUnlockConditionUICtrl::OnCloseButtonClick() {
  LogButton("OnCloseButtonHandler");
  Close();
}
