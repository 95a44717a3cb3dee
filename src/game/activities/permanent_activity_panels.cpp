/*
 * Draws the offers and passes taps on the buy buttons to PermanentActivityModel. Each Refresh
 * keeps the record it is given, and later taps and redraws read it from there. A purchase for a
 * currency disables its button once the request is out, and the redraw after the payout sets the
 * button again from the new count. The recharge panel only starts the purchase and has no such
 * redraw.
 */
#include "game/activities/permanent_activity_panels.h"

#include "game/activities/activity_widgets.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(PermanentActivity_DiamondA)
REGISTER_COMPONENT(PermanentActivity_DiamondB_Commodity)
REGISTER_COMPONENT(PermanentActivity_DiamondB)
REGISTER_COMPONENT(PermanentActivity_Recharge)

namespace {

constexpr TextId kLimitText{217000111};

void ShowGoods(const std::vector<Article>& articles, const std::vector<Handle<ObjectBox>>& boxes) {
  // Walks the boxes, not the articles: with 2 articles and 4 boxes the last two are hidden, and
  // articles beyond the number of boxes are not shown. Hiding matters because a panel is refilled
  // with other offers.
  for (size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->SetActive(i < articles.size());
    if (i < articles.size())
      boxes[i]->RefreshWithCount(articles[i], /*canClick=*/true, /*showDetials=*/true, /*showAvatar=*/true);
  }
}

std::string LimitText(int purchased, int limit) {
  // With 1 purchased and a limit of 3, the localized text is followed by "1/3".
  return Format("{0}{1}/{2}", L10Mgr::GetText(kLimitText), purchased, limit);
}

void ShowLimit(const std::vector<Handle<Label>>& labels, int purchased, int limit) {
  for (const auto& label : labels) label->SetText(LimitText(purchased, limit));
}

void ShowPrice(Image& currency, Label& currentPrice, Label& originalPrice, const Article& price, int original) {
  currency.SetSprite(SpriteAtlasUtil::GetSuppliedIcon(price.id));
  currentPrice.SetText(ToText(price.count));
  originalPrice.SetText(ToText(original));
}

void HighlightAll(const std::vector<Handle<ObjectBox>>& boxes) {
  for (const auto& box : boxes) Highlight(*box);
}

}  // namespace

void PermanentActivity_DiamondA::OnAwake() { buyButton->onClick.Add(this, &PermanentActivity_DiamondA::Buy); }

void PermanentActivity_DiamondA::Buy() {
  // A second tap before the reply could pass the limit.
  const auto redraw = Guarded(this, [this] { Refresh(data_, /*highlight=*/false); });
  // Blocks the button only if a request went out, so after a refused price the player can tap
  // again. The redraw reads data_ when it runs, so it draws the offer shown by then.
  if (PermanentActivityModel::BuyDiamondA(data_, redraw)) buyButton->SetInteractable(false);
}

void PermanentActivity_DiamondA::Refresh(const Ref<PermanentActivityData_DiamondA>& offer, bool highlight) {
  data_ = offer;
  title->SetText(offer->Title);
  describe->SetText(offer->Describe);
  ShowGoods(offer->articles, commodityList);
  ShowLimit(limitedList, offer->Purchased, offer->LimitPurchase);
  ShowPrice(*currency, *currentPrice, *originalPrice, offer->CurrentPrice, offer->OriginalPrice);
  // Also ends the block that Buy set, unless the purchase used up the limit.
  buyButton->SetInteractable(offer->Purchased < offer->LimitPurchase);
  if (!highlight) return;
  HighlightAll(commodityList);
  Highlight(*buyButton);
}

void PermanentActivity_DiamondB_Commodity::OnAwake() {
  // Reads data_ at the tap, so a cell refilled with another package raises the one it shows now.
  buyButton->onClick.Add(this, [this] { Event_OnBuyButtonClick.Raise(data_); });
}

void PermanentActivity_DiamondB_Commodity::Refresh(const Ref<PermanentActivityData_DiamondB_Commodity>& commodity) {
  data_ = commodity;
  ShowGoods(commodity->articles, commodityList);
  limitedPurchas->SetText(LimitText(commodity->Purchased, commodity->LimitPurchase));
  ShowPrice(*currency, *currentPrice, *originalPrice, commodity->CurrentPrice, commodity->OriginalPrice);
  buyButton->SetInteractable(commodity->Purchased < commodity->LimitPurchase);
}

void PermanentActivity_DiamondB_Commodity::HighlightButton() const { Highlight(*buyButton); }

void PermanentActivity_DiamondB::OnAwake() {
  // Subscribes as a cell is made, not as it is filled, so that refilling the list does not add the
  // handler again.
  scrollView->OnNewCell<PermanentActivity_DiamondB_Commodity>([this](PermanentActivity_DiamondB_Commodity& cell) {
    cell.Event_OnBuyButtonClick.Add(this, &PermanentActivity_DiamondB::Buy);
  });
}

void PermanentActivity_DiamondB::Refresh(const Ref<PermanentActivityData_DiamondB>& offer) {
  data_ = offer;
  RefreshList();
  // Must follow the fill, which gives the list its cells. It stays out of RefreshList so that the
  // redraw after a purchase does not highlight the buttons again.
  for (const auto& cell : scrollView->ItemList<PermanentActivity_DiamondB_Commodity>()) cell->HighlightButton();
}

void PermanentActivity_DiamondB::RefreshList() {
  scrollView->Fill<PermanentActivity_DiamondB_Commodity>(
      data_->commoditys, [](PermanentActivity_DiamondB_Commodity& cell, const auto& goods) { cell.Refresh(goods); });
}

void PermanentActivity_DiamondB::Buy(const Ref<PermanentActivityData_DiamondB_Commodity>& commodity) {
  if (!PermanentActivityModel::BuyDiamondBCommodity(*data_, commodity, Guarded(this, [this] { RefreshList(); })))
    return;
  for (const auto& cell : scrollView->ItemList<PermanentActivity_DiamondB_Commodity>()) {
    // Finds the tapped cell by the record it shows and blocks that one alone; other packages can
    // still be bought. RefreshList lifts the block through the cell's Refresh.
    if (cell->Data() == commodity) cell->WaitForReply();
  }
}

void PermanentActivity_Recharge::OnAwake() {
  rechargeButton->onClick.Add(this, [this] { PermanentActivityModel::BuyRechargeOffer(*data_); });
}

void PermanentActivity_Recharge::Refresh(const Ref<PermanentActivityData_Recharge>& offer) {
  data_ = offer;
  title->SetText(offer->Title);
  describe->SetText(offer->Describe);
  ShowGoods(offer->articles, commodityList);
  ShowLimit(limitedList, offer->Purchased, offer->LimitPurchase);
  TextExpansion::SetText(price, TableDataMgr::GetSingleProductIdTableData(offer->RechargeCode)->priceText);
  // The discount is a fraction, and at most two decimals are shown: 0.25 gives "25%" and 0.125
  // gives "12.5%".
  discount->SetText(Format("{0}%", ToText(offer->Discount * 100, "0.##")));
  HighlightAll(commodityList);
  Highlight(*rechargeButton);
}
