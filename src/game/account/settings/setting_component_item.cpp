/*
 * Shows one row of the settings screen and passes its clicks on to `SettingModel`. `Init` fills
 * the row from the model, and a click on the switch reaches `OnSwitched`, which reports it and
 * then changes the model. The caption, the help text and the analytics events come from `TextsOf`,
 * keyed by the bound `setChangeEnum`.
 */
#include "game/account/settings/setting_component_item.h"

#include "engine/canvas/button.h"
#include "engine/text/label.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/purchase/month_card_model.h"
#include "game/account/settings/switch_button.h"
#include "game/animation/message_dialogue_window.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(SettingComponentItem)

namespace {

constexpr TextId kFirstCaption = 210000005;
constexpr TextId kNeedsMonthCardText = 210000086;
constexpr float kHelpDrop = 0.4f;
constexpr float kHelpWidth = 300;

/// 0 where a switch has none.
struct RowTexts {
  TextId caption = 0;
  int changedEvent = 0;
  TextId help = 0;
  int helpEvent = 0;
};

RowTexts TextsOf(SwitchSettingEnum setting) {
  switch (setting) {
    using enum SwitchSettingEnum;
    case Music:
      return {kFirstCaption, 2306};
    case Sound:
      return {210000006, 2307};
    case FrameRate:
      return {210000077, 2308};
    case AudoCollect:
      return {210000007, 2309, 210000051, 2325};
    case Overlapping:
      return {210000008, 2310, 210000052, 2326};
    case ClickConfirm:
      return {210000009, 2311, 210000053, 2327};
    default:
      // These captions follow the first one in the order of the bits: `Notice_Physical` is 64, bit
      // 6, so its caption is 210000005 + 6 = 210000011. Such rows have no events and no help.
      return {kFirstCaption + SettingModel::GetIndexOfSwitchSetting(setting)};
  }
}

}  // namespace

void SettingComponentItem::OnAwake() {
  helpButton->onClick.Add(this, &SettingComponentItem::ShowHelp);
  switchButton->Event_SwitchButtonClick.Add(this, &SettingComponentItem::OnSwitched);
}

void SettingComponentItem::Init() {
  const RowTexts texts = TextsOf(Setting());
  // `InitState` doesn't raise the click event, so filling the row sends nothing back to the
  // server.
  switchButton->InitState(SettingModel::IsOn(Setting()));
  TextExpansion::SetText(desText, texts.caption);
  helpButton->SetActive(texts.help != 0);
}

void SettingComponentItem::OnSwitched(bool on) {
  if (const int event = TextsOf(Setting()).changedEvent) {
    GameAnalysisMgr::GameAnalysisMethod(event, std::string(on ? "True" : "False"));
  }
  // Refused before the model changes, so nothing is sent; the switch has already flipped itself
  // and is put back.
  if (Setting() == SwitchSettingEnum::AudoCollect && !on && !MonthCardModel::HasSuperCard()) {
    switchButton->InitState(true);
    return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kNeedsMonthCardText));
  }
  SettingModel::ChangeSwitch(Setting(), on);
}

void SettingComponentItem::ShowHelp() {
  // `Init` hides the button where there is no help text, so the texts and the event are set here.
  const RowTexts texts = TextsOf(Setting());
  PoolMgr_MessageDialogueWindow.RecycleAll();
  PoolMgr_MessageDialogueWindow.GetDialogueWindow(helpButton->GetNode().Position() - Vec3(0, kHelpDrop, 0), 1,
                                                  L10Mgr::GetText(texts.help), kHelpWidth);
  GameAnalysisMgr::GameAnalysisMethod(texts.helpEvent);
}
