/*
 * Works out how much of a supply is missing and what that costs in diamonds, then passes both to
 * the caller on confirmation. `RefreshUI` must run before each confirmation, because it stores the
 * amounts and the callback that `Confirm` uses. Paying and granting are left to the callback.
 */
#include "game/hud/insufficient_supplies_ui_ctrl.h"

#include "base/debug.h"
#include "game/common/com_util/supplies.h"
#include "l10n/text_color_mgr.h"
#include "schema/member_name.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(InsufficientSuppliesUICtrl)

void InsufficientSuppliesUICtrl::OnCreate() { confirmButton->onClick.Add(this, &InsufficientSuppliesUICtrl::Confirm); }

void InsufficientSuppliesUICtrl::RefreshUI(int variable, int targetCount, Callback callback) {
  constexpr TextId kGoldText = 201000028;
  constexpr TextId kLightningText = 201000029;
  constexpr TextId kGoldTitle = 201000036;
  constexpr TextId kLightningTitle = 201000037;

  const auto supply = static_cast<data::Variable>(variable);
  callback_ = std::move(callback);
  // With 500 needed and 320 owned this is 180. It is not clamped, so the target should exceed what
  // the player has.
  needCount_ = targetCount - ComUtil::GetSuppliesValue(supply);
  consumeDiamond_ = ComUtil::GetSuppliesDiamondCost(supply, needCount_);
  TextColorMgr::RefreshText(consume, data::VariableDiamond, consumeDiamond_);

  const bool gold = supply == data::VariableMoney;
  if (!gold && supply != data::VariableLightning) {
    Debug::LogError(Format("此物资无法用钻石代替：{0}", Schema::MemberName(supply)));
    return;
  }
  TextExpansion::SetText(titleText, gold ? kGoldTitle : kLightningTitle);
  TextExpansion::SetText(describe, gold ? kGoldText : kLightningText);
  missingIcon->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(variable));
  missingText->SetText(Format("x{0}", needCount_));
}

void InsufficientSuppliesUICtrl::Confirm() {
  Hide();
  // Emptied before the call, so a second tap finds nothing to run and the callback may itself call
  // `RefreshUI` with a new one. The diamonds are counted now, not when the window was filled.
  if (const Callback callback = std::exchange(callback_, {}))
    callback(ComUtil::AreSuppliesSufficient(data::VariableDiamond, consumeDiamond_), needCount_, consumeDiamond_);
}
