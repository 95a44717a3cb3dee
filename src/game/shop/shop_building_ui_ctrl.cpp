/*
 * Shows the shop building's goods in a scroll list and turns a tap on a cell into a purchase.
 * Refresh hands each entry of ShopBuildingModel::DataList to a cell, which keeps a reference to it
 * and draws itself from its flags. A tap travels from the cell's event to Buy and on to
 * CheckCanBuy, whose callback frees the button again. The list is redrawn when the screen opens,
 * after a purchase and when the player's gold changes.
 */
#include "game/shop/shop_building_ui_ctrl.h"

#include "base/debug.h"
#include "base/format.h"
#include "framework/com_util/constants.h"
#include "game/account/player_model.h"
#include "game/common/com_util/supplies.h"
#include "game/common/object_info.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(ShopBuildingItem)
REGISTER_COMPONENT(ShopBuildingView)
REGISTER_COMPONENT(ShopBuildingUICtrl)

namespace {

constexpr TextId kTitleText{213000102}, kLockText{213000103}, kSellOutText{213000104}, kRemainingText{213000105},
    kIntroduceText{213000106};
constexpr Color kLockedTint = Color::FromBytes(118, 113, 176, 80);
constexpr Color kAffordableColor = Color::FromBytes(255, 226, 41, 255);
constexpr Color kTooDearColor = Color::FromBytes(227, 87, 77, 255);

}  // namespace

void ShopBuildingItem::OnAwake() {
  goodsMessageButton->onClick.Add(this, [this] {
    // The button is switched off first, so that a second tap cannot start another purchase while
    // this one runs. Buy's callback or the next RefreshUI switches it on again.
    goodsMessageButton->SetInteractable(false);
    Event_BuyGoodsButtonBeClicked.Raise(this);
  });
}

void ShopBuildingItem::SetData(Ref<ShopBuildingData> goods) {
  data = std::move(goods);
  RefreshUI();
}

void ShopBuildingItem::RefreshUI() {
  if (!data) return;
  const DefensiveShopTableData& row = *data->defensiveShopTableData;
  const ObjectInfo object(row.objectId->id);
  goodsNameText->SetText(object.Name);
  goodsIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(row.objectId->id));
  goodsIcon->GetRect().SetSize(safetyVector);
  goodsIcon->SetColor(Colors::kWhite);
  // The field counts purchases, so the number left is the difference: a buyLimit of 5 with 2
  // bought shows 3.
  TextExpansion::SetText(remainingCountText, kRemainingText, row.buyLimit - data->remainingCount);

  // The same cell is drawn again and again, so the parts that a state may change are put back
  // before the present state is applied.
  remainingCountText->SetActive(false);
  goodsSellOutText->SetActive(false);
  goodsCurrencyCountText->GetNode().Parent()->SetActive(false);
  for (const auto& image : {goodsIcon, goodsIconBackground, goodsIconStar}) image->SetGrey(false);
  goodsMessageButton->GetImage()->SetGrey(false);
  goodsMessageButton->SetInteractable(true);
  lockGoods->SetActive(false);
  lockGoodsText->SetActive(true);

  // Goods in another currency show neither a price nor a number left.
  const bool paysInGoldOrDiamonds = row.currency == data::VariableMoney || row.currency == data::VariableDiamond;
  const auto showPrice = [&] {
    if (!paysInGoldOrDiamonds) return;
    goodsCurrencyCountText->GetNode().Parent()->SetActive(true);
    goodsCurrencyIcon->SetSprite(SpriteAtlasUtil::LoadSprite(Format("supplies_{0}", row.currency), "Share"));
    goodsCurrencyCountText->SetText(std::to_string(row.price));
    // Owning exactly the price counts as affordable.
    const bool affordable = ComUtil::GetSuppliesValue(static_cast<data::Variable>(row.currency)) >= row.price;
    goodsCurrencyCountText->SetColor(affordable ? kAffordableColor : kTooDearColor);
  };

  // A lock goes before a sell-out, as in SortList.
  if (data->isLock) {
    goodsMessageButton->SetInteractable(false);
    lockGoods->SetActive(true);
    // Every level of the keep has the same name, so the line names the level too, as the laboratory's does.
    const ObjectInfo keep(row.houseLevel);
    TextExpansion::SetText(lockGoodsText, kLockText, Format("{0} Lv.{1}", keep.Name, keep.Level));
    goodsIcon->SetColor(kLockedTint);
    showPrice();
    return;
  }
  if (data->isSellOut) {
    for (const auto& image : {goodsIcon, goodsIconBackground, goodsIconStar}) image->SetGrey(true);
    // The words lie on the button, which would otherwise still look as if it sold.
    goodsMessageButton->GetImage()->SetGrey(true);
    TextExpansion::SetText(goodsSellOutText, kSellOutText);
    goodsSellOutText->SetActive(true);
    goodsMessageButton->SetInteractable(false);
    return;
  }
  if (paysInGoldOrDiamonds) remainingCountText->SetActive(true);
  showPrice();
}

void ShopBuildingUICtrl::OnCreate() {
  view->closeButton->onClick.Add(this, [this] { Hide(); });
  view->scrollView->Initialize(false);
  // Registered before the first Refresh, so that the cells it creates are already joined to Buy.
  view->scrollView->OnNewCell<ShopBuildingItem>(
      [this](ShopBuildingItem& cell) { cell.Event_BuyGoodsButtonBeClicked.Add(this, &ShopBuildingUICtrl::Buy); });
  Refresh();
  ShopBuildingModel::Event_RefreshItemUI.Add(this, &ShopBuildingUICtrl::Refresh);
  // A change of gold can move a price from one colour to the other.
  PlayerModel::GameData().Event_OnGoldChanged.Add(this, [this](int) { Refresh(); });
}

void ShopBuildingUICtrl::OnShow() {
  TransformExpansion::PlayUIAnimation(view->outline, UIAnimationEnum::Appear);
  TextExpansion::SetText(view->introduceText, kIntroduceText);
  // A keep level-up changes the lock flags without raising Event_RefreshItemUI, so goods unlocked
  // while the screen was hidden are picked up here.
  Refresh();
  TextExpansion::SetText(view->titleText, kTitleText);
}

void ShopBuildingUICtrl::Refresh() {
  view->scrollView->Fill<ShopBuildingItem>(
      ShopBuildingModel::DataList(),
      [](ShopBuildingItem& cell, const Ref<ShopBuildingData>& goods) { cell.SetData(goods); });
}

void ShopBuildingUICtrl::Buy(Handle<ShopBuildingItem> cell) {
  Debug::LogFormat("在防守场景中的商店建筑中购买了{0}", cell->Data()->defensiveShopTableData->objectId->id);
  ShopBuildingModel::CheckCanBuy(*cell, [cell] {
    // The callback can come after the cell is gone, so the handle is tested first.
    if (cell) cell->goodsMessageButton->SetInteractable(true);
  });
}
