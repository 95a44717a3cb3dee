/*
 * Offers one sealed area of the map, either for a purchase or free from a certain level, and opens
 * it once obtained. `OnShow` stores the offer, and whether it has a purchase row decides which
 * button appears. A free claim and a completed order both end in `Obtain`, which uses the offer
 * up. Meanwhile a slider sways between two pictures of the area until the player touches it.
 */
#include "game/hud/land/buy_high_area_ui_ctrl.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/purchase/purchase_model.h"
#include "game/hud/atlas_def.h"
#include "game/hud/hud_util.h"
#include "game/map/land/seal_locks.h"
#include "tables/table_data_mgr.h"
#include "ui/event_trigger_listener.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BuyHighAreaUICtrl)
REGISTER_COMPONENT(BuyHighAreaView)

namespace {

constexpr TextId kUnlockText{222000001};
constexpr TextId kTitleText{222000005};
constexpr TextId kFreeFromLevelText{222000006};
constexpr TextId kNotYetText{222000007};
constexpr int kBuyEvent = 10402;
/// Followed by the area's id.
constexpr std::string_view MapHighAreaSliderBGSpriteName = "map_high_area_show_";
constexpr std::string_view MapHighAreaSliderValueSpriteName = "map_high_area_mask_";

const std::map<int, float> kCloudShareByArea{{401, 0.64f}, {402, 0.70f}, {403, 0.75f}, {404, 0.80f}};
constexpr float kSwayShare = 0.1f;
constexpr float kSwaySeconds = 0.5f;
constexpr float kRestAfterTouchSeconds = 3;

void LogButton(std::string_view button) {
  Debug::Log(Format("BuyHighAreaViewCtrl  ------->>>>>> 点击了 {0} 按钮", button));
}

}  // namespace

void BuyHighAreaUICtrl::OnCreate() {
  const Handle<EventTriggerListener> touch = EventTriggerListener::Get(view->slider->GetNode());
  // The tween would pull the slider away from the finger. After release it rests for three seconds
  // and then sways from where the player left it.
  touch->onDown.Add(this, [this] { tween_.Kill(); });
  touch->onUp.Add(this, [this] { Sway(kRestAfterTouchSeconds); });
  view->buyButton->onClick.Add(this, &BuyHighAreaUICtrl::Buy);
  view->getButton->onClick.Add(this, [this] {
    // The button is only greyed while the area is not free, so the condition is tested again here.
    // `area_` comes first because `IsFree` reads through it.
    if (area_ && IsFree()) Obtain();
  });
  PurchaseModel::Event_PurchaseComplete.Add(this, [this](const recharge::OrderItemInfo& order) {
    // Orders for other products are ignored, and so is a repeated one, as `Obtain` clears
    // `purchase_`. `std::cmp_equal` compares the numbers correctly even if their signedness
    // differs.
    if (order.type() == recharge::RechargeItemTypeDiamond && purchase_ &&
        std::cmp_equal(order.identifier(), purchase_->productId))
      Obtain();
  });
}

void BuyHighAreaUICtrl::OnShow(Ref<const MapUnlockTableData> area, Action callback) {
  area_ = std::move(area);
  callback_ = std::move(callback);
  purchase_ = TableDataMgr::TryGetSinglePurchaseTableData(area_->purchaseId);

  // Two entries of the list count as one in the title: 24 entries give 12.
  TextExpansion::SetText(view->titleText, kTitleText, area_->area.size() / 2);
  view->sliderBGImage->SetSprite(
      SpriteAtlasUtil::LoadSprite(Format("{0}{1}", MapHighAreaSliderBGSpriteName, area_->id), AtlasDef::BaseCamp));
  view->sliderValueImage->SetSprite(
      SpriteAtlasUtil::LoadSprite(Format("{0}{1}", MapHighAreaSliderValueSpriteName, area_->id), AtlasDef::BaseCamp));
  // Set before `Sway`, which takes the current value as its starting point. An area that is not in
  // the map keeps the slider where it was.
  if (kCloudShareByArea.contains(area_->id)) view->slider->SetValue(kCloudShareByArea.at(area_->id));
  Sway(0);

  view->buyButton->SetActive(purchase_ != nullptr);
  view->getButton->SetActive(!purchase_);
  view->desText->SetActive(!purchase_);
  if (purchase_) TextExpansion::SetText(view->currentPriceText, purchase_->priceText);
  TextExpansion::SetText(view->getButtonText, IsFree() ? kUnlockText : kNotYetText);
  TextExpansion::SetText(view->desText, kFreeFromLevelText, area_->freeUnlockLevel);
  view->getButton->GetImage()->SetGrey(!IsFree());
}

void BuyHighAreaUICtrl::Sway(float delay) {
  tween_.Kill();
  const float from = view->slider->Value();
  // Moves towards the middle, so the value stays between 0 and 1: from 0.64 it goes to 0.54 and
  // back, from 0.3 to 0.4 and back, half a second each way.
  tween_ = Tweens::Property(view->slider, &Slider::Value, &Slider::SetValue,
                            from + (from <= 0.5f ? kSwayShare : -kSwayShare), kSwaySeconds)
               .SetDelay(delay)
               .SetEase(Ease::Linear)
               .SetLoops(Tween::kForever, LoopType::Yoyo);
}

// Needs `area_` to be set. The flag in `MapMgr` frees the area at any level.
bool BuyHighAreaUICtrl::IsFree() const { return Hud::PlayerLevel() >= area_->freeUnlockLevel || MapMgr::isPayPalyer; }

void BuyHighAreaUICtrl::Buy() {
  if (!purchase_) return;
  GameAnalysisMgr::GameAnalysisMethod(kBuyEvent, area_->id);
  LogButton("购买");
  // The tap has been reported by now; only an area of the type `Sold` goes on to the purchase. The
  // area opens later, when the order completes.
  if (static_cast<SealLockType>(area_->type) != SealLockType::Sold) return;
  Debug::Log("高端地形解锁");
  PurchaseModel::Purchase(recharge::RechargeItemTypeDiamond, purchase_->id, purchase_->productId);
}

void BuyHighAreaUICtrl::Obtain() {
  // The offer is used up, so that nothing opens the area a second time.
  const int id = std::exchange(area_, nullptr)->id;
  purchase_ = nullptr;
  // Taken out before it runs, so it is called once per offer. It runs while the area is still
  // sealed, since unlocking comes last.
  if (const Action callback = std::exchange(callback_, nullptr)) callback();
  LogButton("关闭");
  Hide();
  MapMgr::UnLockSealLock(id);
}

void BuyHighAreaUICtrl::OnCloseButtonClick() {
  LogButton("关闭");
  Close();
}
