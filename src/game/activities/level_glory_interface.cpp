/*
 * Draws the reward rows of the level pass and passes the player's taps on to the model and the buy
 * window. `RefreshUI` redraws the whole panel from the model, while a claim refills just the rows.
 * A purchase is heard through the purchase event and updates the map and the model before the
 * panel is redrawn.
 */
#include "game/activities/level_glory_interface.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/purchase/purchase_model.h"
#include "game/activities/level_glory_buy_ui_ctrl.h"
#include "game/activities/level_glory_item.h"
#include "game/map/land/seal_locks.h"

REGISTER_COMPONENT(LevelGloryInterface)

namespace {

constexpr int kBuyButtonEvent = 2202;
constexpr int kTipButtonEvent = 2207;
constexpr int kFirstRowLevel = LevelGloryModel::LevelGloryStartLevel + 1;
constexpr Vec3 kOwnedBadgePosition{-191.3f, 201.6f, 0};
constexpr Vec3 kBadgeBesideButton{-228.8f, 201.6f, 0};
constexpr float kTipSeconds = 2;
constexpr float kRefreshDelaySeconds = 1;

}  // namespace

void LevelGloryInterface::OnAwake() {
  buyGloryButton->onClick.Add(this, &LevelGloryInterface::OnBuyButton);
  tipButton->onClick.Add(this, &LevelGloryInterface::OnTipButton);
  scrollView->OnNewCell<LevelGloryItem>(
      [this](LevelGloryItem& row) { row.Event_LevelGloryItemBeClick.Add(this, &LevelGloryInterface::Claim); });
  PurchaseModel::Event_PurchaseComplete.Add(this, [this](const recharge::OrderItemInfo& order) {
    if (order.type() == recharge::RechargeItemTypeLevelGlory) BuyGloryCallback();
  });
}

void LevelGloryInterface::RefreshUI() {
  scrollView->Initialize(/*forceRefresh=*/false);
  FillList();
  // Scrolls to the last claimed row, given one row per level: claimed up to the fifth row, the
  // index is 4. With nothing claimed the difference is -1, hence the floor of 0.
  scrollView->MoveToTargetPosition(std::max(LevelGloryModel::CurReceiveLevel() - kFirstRowLevel, 0));
  const bool owned = LevelGloryModel::IsAdvancedGlory();
  buyGloryButton->SetActive(!owned);
  advanceGloryImage->SetLocalPosition(owned ? kOwnedBadgePosition : kBadgeBesideButton);
  tipTrans->SetActive(false);
}

void LevelGloryInterface::FillList() {
  scrollView->Fill<LevelGloryItem>(LevelGloryModel::LeveGloryDataList(),
                                   [](LevelGloryItem& row, const auto& data) { row.SetData(data); });
}

void LevelGloryInterface::Claim() {
  // Guarded because the panel may be gone once the reply and the delay are over. The claim covers
  // all due rows, not just the tapped one; with nothing due no refill follows.
  const Action refresh = Guarded(this, [this] { FillList(); });
  LevelGloryModel::ReceiveGloryReward([refresh] { Tweens::Delay(kRefreshDelaySeconds, refresh); });
}

void LevelGloryInterface::OnTipButton() {
  using namespace LevelGloryTexts;
  GameAnalysisMgr::GameAnalysisMethod(kTipButtonEvent);
  tipTrans->SetActive(true);
  TextExpansion::SetText(tipText, LevelGloryModel::CanReceiveTipCount() >= 1 ? kPaidTrackHint : kNothingDue);
  // Without this, a second tap after 1.5 s would have its tip hidden 0.5 s later by the first
  // timer.
  tipTimer_.Kill();
  tipTimer_ = Tweens::Delay(kTipSeconds, Guarded(this, [this] { tipTrans->SetActive(false); }));
}

void LevelGloryInterface::OnBuyButton() {
  GameAnalysisMgr::GameAnalysisMethod(kBuyButtonEvent);
  if (!LevelGloryModel::IsAdvancedGlory()) UIMgr::ShowUI<LevelGloryBuyUICtrl>();
}

void LevelGloryInterface::BuyGloryCallback() {
  MapMgr::isPayPalyer = true;
  MapMgr::SeallockRefreshAutoUnlock();
  // Comes before the redraw, which reads the ownership to hide the buy button and move the badge.
  LevelGloryModel::SetIsAdvancedGlory(true);
  RefreshUI();
}
