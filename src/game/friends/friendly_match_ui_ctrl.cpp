/*
 * Runs the window in which a player posts a friendly match offer. OnCreate sets the texts and
 * handlers, OnShow loads the reinforcement data and resets the buttons, and OnUpdate follows the
 * cooldown. The post button and the cooldown button share one place in the flow: ShowButtons picks
 * between them from GuildModel::FriendMatchCooldown.
 */
#include "game/friends/friendly_match_ui_ctrl.h"

#include <cmath>

#include "base/debug.h"
#include "engine/canvas/toggle.h"
#include "framework/com_util/number_texts.h"
#include "game/common/com_util/supplies.h"
#include "game/friends/friend_model.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(FormationSwitchItem)
REGISTER_COMPONENT(FriendlyMatchUICtrl)

namespace {

constexpr TextId kTitleText{208000030}, kTipText{208000031}, kPostText{208000032}, kCancelText{208000033};
constexpr TextId kOfferText{208000027}, kSlotCountText{208000037};

}  // namespace

void FormationSwitchItem::OnAwake() {
  editorButton->onClick.Add(this, [] {});
  toggle->onValueChanged.Add(this, [](bool) {});
}

void FriendlyMatchUICtrl::OnCreate() {
  TextExpansion::SetText(titleText, kTitleText);
  TextExpansion::SetText(tipText, kTipText);
  TextExpansion::SetText(requestFriendlyMatchButtonText, kPostText);
  TextExpansion::SetText(cancleButtonText, kCancelText);
  desInputField->SetText(L10Mgr::GetText(kOfferText));
  TextExpansion::SetText(requestAssistanceCountText, kSlotCountText, 0);
  assistanceScrollView->Initialize(true);
  cancleButton->onClick.Add(this, [this] { Close(); });
  requestFriendlyMatchButton->onClick.Add(this, [this] {
    // Disabled before the request goes out, so a second tap while the window closes cannot post
    // the offer twice. The callback of Close enables it again, and OnShow does so as well.
    requestFriendlyMatchButton->SetInteractable(false);
    GuildModel::RequestFriendlyMatch(desInputField->Text());
    Close(Guarded(this, [this] { requestFriendlyMatchButton->SetInteractable(true); }));
  });
  requestFriendlyMatchAddSpeedButton->onClick.Add(this, [] { Debug::LogWarning("冷却时间未到"); });
  switchFormationButton->onClick.Add(this, [this] {
    // Picks the formation that is not current: true gives index 0, false gives index 1. The size
    // test covers a layout with fewer items.
    const size_t chosen = choiceBaseFormation ? 0 : 1;
    if (chosen < formationSwitchItemList.size()) formationSwitchItemList[chosen]->toggle->SetIsOn(true);
  });
}

void FriendlyMatchUICtrl::OnShow() {
  userData = GuildModel::GetSelfAssistanceData();
  choiceBaseFormation = FriendModel::RefuseAnyApply;
  // There is a single slot, so the count is 1 with a monster in it and 0 when monsterId is 0.
  TextExpansion::SetText(requestAssistanceCountText, kSlotCountText, userData->monsterId != 0 ? 1 : 0);
  assistanceScrollView->Fill<RequestAssistanceItem>(
      1, [this](RequestAssistanceItem& slot, int) { slot.SetID(userData->monsterId); });
  requestFriendlyMatchButton->SetInteractable(true);
  requestFriendlyMatchAddSpeedButton->SetInteractable(true);
  ShowButtons();
}

void FriendlyMatchUICtrl::ShowButtons() {
  const bool cooling = GuildModel::FriendMatchCooldown() > 0;
  requestFriendlyMatchButton->SetActive(!cooling);
  requestFriendlyMatchAddSpeedButton->SetActive(cooling);
}

void FriendlyMatchUICtrl::OnUpdate() {
  const float seconds = GuildModel::FriendMatchCooldown();
  if (seconds > 0) {
    // Priced on whole seconds, rounded down: 59.9 seconds left are charged as 59.
    requestFriendlyMatchAddSpeedCostText->SetText(std::to_string(ComUtil::GetDiamondCountByTime(std::floor(seconds))));
    requestFriendlyMatchAddSpeedTimeText->SetText(ComUtil::GetTimeStr2(seconds));
  }
  // True just when the buttons disagree with the cooldown. Active at 0 seconds compares true with
  // true and switches; active at 5 seconds compares true with false and leaves them alone.
  if (requestFriendlyMatchAddSpeedButton->GetNode().ActiveSelf() == (seconds <= 0)) ShowButtons();
}
