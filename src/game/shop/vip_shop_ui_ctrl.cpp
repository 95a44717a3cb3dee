/*
 * Draws the refresh bar and the offer cells of the VIP page and passes taps on to `ShopModel`. A
 * refresh first starts the unlock replay and then sends its request; new offers reach the cells
 * through `SetData`, which draws them at once or leaves that to the replay, depending on the
 * static flag `ShopUICtrl::refeshVipAnimation`. A purchase goes from the buy button through
 * `OnBuy` to `ShopModel::BuyVipStore`. Where diamonds are lacking, both paths switch the shop to
 * its diamond page.
 */
#include "game/shop/vip_shop_ui_ctrl.h"

#include "base/format.h"
#include "framework/sprite_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/supplies.h"
#include "game/common/dialogs/buy_numerical_value_button_mgr.h"
#include "game/common/object_info.h"
#include "game/shop/shop_ui_ctrl.h"
#include "l10n/text_expansion.h"
#include "l10n/time_texts.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(VipShopUICtrl)
REGISTER_COMPONENT(VipShopView)
REGISTER_COMPONENT(VipShopItem)

namespace {

constexpr TextId kLeftCount{220000007};
constexpr TextId kSoldOut{220000008};
constexpr TextId kRefreshIn{220000027};
constexpr TextId kFreeRefresh{220000028};
constexpr TextId kRefreshReady{220000029};
constexpr TextId kRefresh{220000031};

constexpr int kFreeRefreshEvent = 1403;
constexpr int kDiamond = 3;
// Stands in for the rarity when the item has no map object row; it is also the last index into the
// colour tables.
constexpr int kNoRowRarity = 5;
constexpr int kSoldOutTint = 0;
constexpr Vec2 kIconSize{100, 100};
constexpr Vec2 kBadgeSize{33, 33};
constexpr float kCellDelay = 0.1f;
constexpr float kFirstDelay = 0.01f;
constexpr float kRedrawDelay = 0.32f;
// Must stay below `kFirstDelay` + `kRedrawDelay` (0.33), so that the flag is down before the first
// cell redraws.
constexpr float kAnimationSeconds = 0.31f;

// The page is set first because `RefreshUI` shows whichever page is current.
void ToDiamondStore() {
  const Handle<ShopUICtrl> shop = ShopUICtrl::Instance();
  if (!shop) return;
  shop->SetCurrentShop(ShopType::DiamondStore);
  shop->RefreshUI();
}

}  // namespace

void VipShopUICtrl::OnAwake() {
  refreshVipFreeButton->onClick.Add(this, &VipShopUICtrl::RefreshFree);
  // Lets the bar turn free while the page is open, without another `Init`.
  ShopModel::Event_VipShopRefreshTimeOverHandler.Add(this, [this] { ShowFreeButton(true); });
}

// Has to run again after a refresh, as the cost and the choice of button both depend on the new
// count and timestamp.
void VipShopUICtrl::Init() {
  const int cost = ShopModel::GetCurrentRefreshCost();
  costImage->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(kDiamond));
  costText->SetText(std::to_string(cost));
  TextExpansion::SetText(refreshext, kRefresh);
  TextExpansion::SetText(freehext, kFreeRefresh);
  BuyNumericalValueButtonMgr::Refresh(
      refreshVipShopButton, costText, kDiamond, cost,
      Guarded(this, [this](bool enough, int diamonds) { RefreshPaid(enough, diamonds); }));
  // The paid button stays for as long as at least one whole second is left.
  ShowFreeButton(ShopModel::VipShoprRefreshTimeStamp() - TimerMgr::TimestampSecond() < 1);
}

void VipShopUICtrl::ShowFreeButton(bool free) {
  refreshVipFreeButton->SetActive(free);
  refreshVipShopButton->SetActive(!free);
}

void VipShopUICtrl::OnUpdate() {
  const int timer = ShopModel::VipShopRefreshTimer();
  // The id is 0 until a first timer has been started, and a timer that has run out counts as
  // closed; both mean that the refresh is ready.
  if (timer == 0 || TimerMgr::GetTimerStatus(timer) == TimerStatus::Closed) {
    TextExpansion::SetText(refreshTimeText, kRefreshReady);
  } else {
    TextExpansion::SetText(refreshTimeText, kRefreshIn,
                           ComUtil::ConverTimestampToCountdown(TimerMgr::GetRemainTimeToSecond(timer)));
  }
}

void VipShopUICtrl::RefreshFree() {
  PlayRefreshAnimation();
  GameAnalysisMgr::GameAnalysisMethod(kFreeRefreshEvent);
  ShopModel::Server_RefreshRandomShop(network::RefreshRandomShopDataTypeFree);
}

void VipShopUICtrl::RefreshPaid(bool enough, int /*diamonds*/) {
  if (!enough) return ToDiamondStore();
  PlayRefreshAnimation();
  ShopModel::Server_RefreshRandomShop(network::RefreshRandomShopDataTypeSpendDiamond);
}

// Call it before sending the request, so that the flag is already up when the reply arrives. The
// cell at index 2 unlocks after 0.21 seconds and redraws 0.32 seconds later, at about 0.53. Offers
// that arrive while the flag is up wait for that redraw; later ones are drawn by `SetData` itself,
// so a slow reply still shows.
void VipShopUICtrl::PlayRefreshAnimation() {
  ShopUICtrl::refeshVipAnimation = true;
  for (const Handle<VipShopItem>& cell : vipShopScrollView->ItemList<VipShopItem>()) {
    const float delay = static_cast<float>(cell->Index()) * kCellDelay + kFirstDelay;
    TimerMgr::StartOneTimerWithSecond(delay,
                                      Guarded(cell,
                                              [cell] {
                                                cell->PlayUnlock();
                                                TimerMgr::StartOneTimerWithSecond(
                                                    kRedrawDelay, Guarded(cell, [cell] { cell->InitData(); }), true);
                                              }),
                                      true);
  }
  TimerMgr::StartOneTimerWithSecond(kAnimationSeconds, [] { ShopUICtrl::refeshVipAnimation = false; }, true);
}

void VipShopItem::OnAwake() {
  TextExpansion::SetText(view->sellOutText, kSoldOut);
  view->msgButton->onClick.Add(this, &VipShopItem::ShowMessage);
  // This only tells listeners about the tap. The purchase runs through `OnBuy`, which `InitData`
  // hands to the button manager.
  view->buyButton->onClick.Add(this, [this] { Event_OnBuyButtonClick.Raise(*this); });
}

void VipShopItem::SetData(Ref<VipShopData> data) {
  data_ = std::move(data);
  if (!ShopUICtrl::refeshVipAnimation) InitData();
}

void VipShopItem::PlayUnlock() {
  if (view->skeleton->HasAnimation("unlock")) view->skeleton->Play("unlock");
}

// Sets every widget in both directions, active or not, grey or not, because the same cell is drawn
// again for other offers.
void VipShopItem::InitData() {
  if (!data_) return;
  const RandomShopTableData& row = *data_->data;
  view->costImage->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(row.currency));
  TextExpansion::SetText(view->leftCountText, kLeftCount,
                         Format(" <size=35>{0}</size>", data_->maxCount - data_->purchasedCount));
  ImageExpand::SetSpriteWithSize(*view->iconImage, SpriteAtlasUtil::GetObjectIcon(row.items), kIconSize);
  int tint = kNoRowRarity;
  if (const auto object = TableDataMgr::TryGetSingleMapObjectTableData(row.items)) {
    view->levelText->SetText(Format("Lv.{0}", object->level));
    view->levelText->SetActive(true);
    tint = object->rarity;
  } else {
    view->levelText->SetActive(false);
  }
  // Drawn before a sold-out offer changes `tint`, so the badge keeps the real rarity. A sold-out
  // item of rarity 3 has badge 3, greyed, over the backgrounds of colour 0.
  ImageExpand::SetSpriteWithSize(*view->qualityImage, SpriteAtlasUtil::GetObjectRarity(tint), kBadgeSize);
  BuyNumericalValueButtonMgr::Refresh(view->buyButton, view->costText, row.currency, row.price,
                                      Guarded(this, [this](bool enough, int diamonds) { OnBuy(enough, diamonds); }));
  const bool soldOut = data_->purchasedCount >= data_->maxCount;
  view->iconImage->SetGrey(soldOut);
  view->qualityImage->SetGrey(soldOut);
  view->buyButton->SetInteractable(!soldOut);
  view->buyButton->GetComponent<Image>()->SetGrey(soldOut);  // a button that takes no tap looks it
  if (soldOut) tint = kSoldOutTint;
  // The clamp keeps a rarity from the table within the indices 0 to 5.
  view->bgImage1->SetColor(ShopModel::vipRarity1Color[std::clamp(tint, 0, 5)]);
  view->bgImage2->SetColor(ShopModel::vipRarity2Color[std::clamp(tint, 0, 5)]);
  view->sellOutText->SetActive(soldOut);
  view->costText->SetActive(!soldOut);
  view->costImage->SetActive(!soldOut);
  view->leftCountText->SetActive(!soldOut);
}

// With enough currency no diamonds are passed on. Otherwise a positive `diamonds` goes along with
// the purchase, and zero leads to the diamond page instead.
void VipShopItem::OnBuy(bool enough, int diamonds) {
  if (!data_) return;
  if (enough) {
    ShopModel::BuyVipStore(Index(), data_, 0);
  } else if (diamonds > 0) {
    ShopModel::BuyVipStore(Index(), data_, diamonds);
  } else {
    ToDiamondStore();
  }
}

void VipShopItem::ShowMessage() {
  if (!data_) return;
  const Handle<ShopUICtrl> shop = ShopUICtrl::Instance();
  auto bubble = ComUtil::ShowItemMsgUpDown(data_->data->items, view->iconImage->GetNode().Position(), 1);
  if (shop) shop->SwapMessageDialogueWindow(std::move(bubble));
}
