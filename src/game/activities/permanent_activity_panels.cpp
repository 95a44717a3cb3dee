#include "game/activities/permanent_activity_panels.h"

#include "game/activities/activity_widgets.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(PermanentActivity_Commodity)
REGISTER_COMPONENT(PermanentActivity_DiamondA)
REGISTER_COMPONENT(PermanentActivity_DiamondB)
REGISTER_COMPONENT(PermanentActivity_Recharge)

namespace {

constexpr TextId kLimitText{217000111};

void ShowGoods(const PermanentActivityCommodity& goods, const std::vector<Handle<ObjectBox>>& boxes, Label& limit) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->SetActive(i < goods.articles.size());
    if (i < goods.articles.size())
      boxes[i]->RefreshWithCount(goods.articles[i], /*canClick=*/true, /*showDetials=*/true, /*showAvatar=*/true);
  }
  limit.SetText(Format("{0}{1}/{2}", L10Mgr::GetText(kLimitText), goods.Purchased, goods.LimitPurchase));
}

void HighlightAll(const std::vector<Handle<ObjectBox>>& boxes) {
  for (const auto& box : boxes) Highlight(*box);
}

}  // namespace

void PermanentActivity_Commodity::OnAwake() {
  buyButton->onClick.Add(this, [this] {
    // A second tap before the reply could pass the limit.
    if (PermanentActivityModel::BuyCommodity(*offer_, commodity_, Guarded(this, [this] { Draw(); })))
      buyButton->SetInteractable(false);
  });
}

void PermanentActivity_Commodity::Refresh(const Ref<PermanentActivityData>& offer,
                                          const Ref<PermanentActivityCommodity>& commodity) {
  offer_ = offer;
  commodity_ = commodity;
  Draw();
}

void PermanentActivity_Commodity::Draw() {
  ShowGoods(*commodity_, commodityList, *limitedPurchas);
  currency->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(commodity_->CurrentPrice.id));
  currentPrice->SetText(ToText(commodity_->CurrentPrice.count));
  originalPrice->SetText(ToText(commodity_->OriginalPrice));
  buyButton->SetInteractable(commodity_->Purchased < commodity_->LimitPurchase);
}

void PermanentActivity_Commodity::HighlightGoods() const { HighlightAll(commodityList); }
void PermanentActivity_Commodity::HighlightButton() const { Highlight(*buyButton); }

void PermanentActivity_DiamondA::Refresh(const Ref<PermanentActivityData>& offer) {
  title->SetText(offer->Title);
  describe->SetText(offer->Describe);
  commodity->Refresh(offer, offer->commoditys.front());
  commodity->HighlightGoods();
  commodity->HighlightButton();
}

void PermanentActivity_DiamondB::Refresh(const Ref<PermanentActivityData>& offer) {
  using Cell = PermanentActivity_Commodity;
  scrollView->Fill<Cell>(offer->commoditys, [offer](Cell& cell, const auto& goods) { cell.Refresh(offer, goods); });
  for (const auto& cell : scrollView->ItemList<Cell>()) cell->HighlightButton();
}

void PermanentActivity_Recharge::OnAwake() {
  rechargeButton->onClick.Add(this, [this] { PermanentActivityModel::BuyRechargeOffer(*offer_); });
}

void PermanentActivity_Recharge::Refresh(const Ref<PermanentActivityData>& offer) {
  offer_ = offer;
  title->SetText(offer->Title);
  describe->SetText(offer->Describe);
  ShowGoods(*offer->commoditys.front(), commodityList, *limitedPurchas);
  TextExpansion::SetText(price, TableDataMgr::GetSingleProductIdTableData(offer->RechargeCode)->priceText);
  discount->SetText(Format("{0}%", ToText(offer->Discount * 100, "0.##")));
  HighlightAll(commodityList);
  Highlight(*rechargeButton);
}
