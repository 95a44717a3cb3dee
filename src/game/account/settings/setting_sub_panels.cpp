/*
 * Wires the buttons of two panels. Each close button plays the hide animation, and confirming a
 * code checks only that one was typed and reports it.
 */
#include "game/account/settings/setting_sub_panels.h"

#include "engine/canvas/button.h"
#include "engine/text/input_field.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(NoticeSettingSubUI)
REGISTER_COMPONENT(ExchangeCodeSubUI)

namespace {

constexpr TextId kEmptyInputText = 201000017;
constexpr int kRedemptionEvent = 12001;

void CloseBy(Button& button, Component& panel) {
  // The handler keeps `panel` by reference, so it must not outlive the panel, which is also passed
  // as its owner.
  button.onClick.Add(&panel, [&panel] { TransformExpansion::PlayUIAnimation(panel.GetNode(), UIAnimationEnum::Hide); });
}

}  // namespace

void NoticeSettingSubUI::OnAwake() { CloseBy(*closeButton, *this); }

void ExchangeCodeSubUI::OnAwake() {
  CloseBy(*closeButton, *this);
  confirmButton->onClick.Add(this, &ExchangeCodeSubUI::Confirm);
}

void ExchangeCodeSubUI::Confirm() {
  if (codeInputField->Text().empty()) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kEmptyInputText));
  GameAnalysisMgr::GameAnalysisMethod(kRedemptionEvent);
}
