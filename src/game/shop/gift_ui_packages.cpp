/*
 * Fills the package panels of the gift centre and their reward cells. CustomPackagePanel::Init()
 * is the common path: it finds the record by the entry's id, sets the texts, shows a price in
 * money or in currency and then fills the rewards. Panels vary this path through Kind(),
 * ShowCurrencyPrice() and FillRewards(), while cells share one Init() and differ only in Style().
 * Buy() takes the id from the entry that Init() stored.
 */
#include "game/shop/gift_ui_packages.h"

#include "base/format.h"
#include "game/common/com_util/rewards.h"
#include "game/common/dialogs/buy_numerical_value_button_mgr.h"
#include "game/common/object_info.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(LevelPackageItem)
REGISTER_COMPONENT(OldPlayersReturnItem)
REGISTER_COMPONENT(YuanPaidPackageItem)
REGISTER_COMPONENT(BaseCampUpgradeItem)
REGISTER_COMPONENT(NotPaidPackageItem)
REGISTER_COMPONENT(MonsterPackageItem)
REGISTER_COMPONENT(LevelPackageUI)
REGISTER_COMPONENT(BaseCampUpgradePackageUI)
REGISTER_COMPONENT(OldPlayersReturnPackageUI)
REGISTER_COMPONENT(YuanPaidPackageUI)
REGISTER_COMPONENT(MonsterPackageUI)
REGISTER_COMPONENT(NotPaidPackageUI)

namespace {

// Also the top of the rarity range, and so the length the colour tables must have.
constexpr int kCurrencyRarity = 5;
constexpr Vec2 kTagSize{28, 28};
constexpr char kAtlas[] = "CustomMadeActivity";
// As many as the largest layout shows; FillRewards() never uses more.
constexpr int kNotPaidCopies = 5;

// Panels differ in which labels they have, so a missing one is passed over.
void SetLabel(const Handle<Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

/// A fraction as a whole percentage: 0.35 gives 35.
std::string Percent(float discount) { return fmt::format("{:.7g}", discount * 100); }

Ref<const ActivityTemplateTableData> TemplateOf(const CustomizeActivitySqliteData& record) { return record.tableData; }

}  // namespace

void PackageRewardItem::Init(const Article& article) {
  const Look look = Style();
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(article.id);
  // The clamp keeps `rarity - 1` inside the five-colour tables: a row with rarity 0 is treated as
  // 1, and one with 7 as 5. Articles without a map object row, such as currencies, take the top
  // rarity.
  const int rarity = row ? std::clamp(row->rarity, 1, kCurrencyRarity) : kCurrencyRarity;
  // The look gives a pattern and the rarity fills it in: "frame_{0}" with rarity 3 loads
  // "frame_3".
  if (qualityFrameBox) qualityFrameBox->SetSprite(SpriteAtlasUtil::LoadSprite(Format(look.frame, rarity), kAtlas));
  if (qualityTagImage) {
    qualityTagImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(rarity));
    qualityTagImage->GetRect().SetSize(kTagSize);
  }
  // The icon is the one part used without a test, so every cell needs it.
  iconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(article.id));
  iconImage->GetRect().SetSize(look.iconSize);
  if (nameText) {
    if (row) {
      nameText->SetText(L10Mgr::GetText(TextId{row->name}));
    } else if (const auto supply = TableDataMgr::TryGetSingleVariableTableData(article.id)) {
      nameText->SetText(L10Mgr::GetText(TextId{supply->name}));
    }
    // A look without a colour table leaves the label's own colour alone.
    if (look.nameColors) nameText->SetColor((*look.nameColors)[rarity - 1]);
  }
  if (levelText) {
    // Switched both ways, because a cell is filled again with other rewards: one that showed a
    // currency must get its level back for a map object.
    levelText->SetActive(row != nullptr);
    if (row) levelText->SetText(Format("Lv.{0}", row->level));
    if (look.levelColors) levelText->SetColor((*look.levelColors)[rarity - 1]);
  }
  if (countText) countText->SetText(Format("x{0}", article.count));
}

PackageRewardItem::Look PackageRewardItem::Framed() {
  // The look keeps pointers to the colour tables, which is sound because those are constants that
  // live as long as the program.
  return {"frame_{0}", {130, 110}, &GiftUIModel::normolTextColor1, &GiftUIModel::normolTextColor};
}
PackageRewardItem::Look LevelPackageItem::Style() const { return Framed(); }
PackageRewardItem::Look OldPlayersReturnItem::Style() const { return Framed(); }
PackageRewardItem::Look YuanPaidPackageItem::Style() const { return Framed(); }
PackageRewardItem::Look BaseCampUpgradeItem::Style() const {
  return {"frame_{0}", {105, 105}, &GiftUIModel::normolTextColor3, &GiftUIModel::normolTextColor3};
}
PackageRewardItem::Look NotPaidPackageItem::Style() const { return {"icon_circle{0}", {138, 122}}; }
PackageRewardItem::Look MonsterPackageItem::Style() const { return {"icon_Bubble{0}", {138, 122}}; }

void CustomPackagePanel::OnAwake() {
  if (buyButton) buyButton->onClick.Add(this, &CustomPackagePanel::Buy);
}

void CustomPackagePanel::Buy() {
  // There is no entry before the first Init(), and then a press does nothing.
  if (data) CustomizeActivityModel::BuyOneCustomPackage(static_cast<uint32_t>(data->onlyId));
}

void CustomPackagePanel::Init(Ref<GiftActivityData> entry) {
  data = std::move(entry);
  const Ref<CustomizeActivitySqliteData>* found = CustomizeActivityModel::DataDic().Find(data->onlyId);
  // An entry whose record can't be found stops here, before any label or reward is touched.
  if (!found) return;
  const CustomizeActivitySqliteData& record = **found;
  const Traits traits = Kind();
  TextExpansion::SetText(titleText, traits.title);
  TextExpansion::SetText(desText, traits.description);
  const ActivityTemplateTableData& row = *TemplateOf(record);
  const std::string discount = Format("{0}%", Percent(row.discount));
  // A recharge code means the package is sold for money, and the price text comes from the product
  // table. With 0 it costs in-game currency, which the panel's own ShowCurrencyPrice() handles.
  if (record.customPackageItem.rechargecode() != 0) {
    if (const auto product = TableDataMgr::TryGetSingleProductIdTableData(row.rechargeCode)) {
      const std::string price = L10Mgr::GetText(TextId{product->priceText});
      SetLabel(traits.price == PricePlace::BuyButtonText ? buyButtonText : buyPriceText, price);
    }
    SetLabel(traits.discountOnNoChoice ? noChoiceDesText : discountText, discount);
  } else {
    ShowCurrencyPrice(record);
  }
  FillRewards(record.customPackageItem);
}

void CustomPackagePanel::FillRewards(const data::CustomPackageItem& package) {
  // Rewards past the last cell are not shown, and cells past the last reward hide.
  for (size_t i = 0; i < itemList.size(); ++i) {
    // The index is unsigned and the size a signed int; cmp_less compares them by value, without a
    // conversion.
    const bool shown = std::cmp_less(i, package.itemlist_size());
    itemList[i]->SetActive(shown);
    if (shown) itemList[i]->Init(ComUtil::ConvertCommonItemToArticle(package.itemlist(static_cast<int>(i))));
  }
}

CustomPackagePanel::Traits LevelPackageUI::Kind() const {
  // The price goes on the buy button itself, and `true` sends the discount to `noChoiceDesText` in
  // place of `discountText`.
  return {TextId{225000009}, TextId{225000010}, PricePlace::BuyButtonText, true};
}
CustomPackagePanel::Traits BaseCampUpgradePackageUI::Kind() const { return {TextId{225000013}, TextId{225000014}}; }
CustomPackagePanel::Traits OldPlayersReturnPackageUI::Kind() const {
  return {TextId{225000017}, TextId{225000018}, PricePlace::BuyButtonText};
}
CustomPackagePanel::Traits YuanPaidPackageUI::Kind() const { return {TextId{225000011}, TextId{225000012}}; }
CustomPackagePanel::Traits MonsterPackageUI::Kind() const { return {TextId{225000015}, TextId{225000016}}; }
CustomPackagePanel::Traits NotPaidPackageUI::Kind() const { return {TextId{225000019}, TextId{225000020}}; }

void YuanPaidPackageUI::ShowCurrencyPrice(const CustomizeActivitySqliteData& record) {
  const ActivityTemplateTableData& row = *TemplateOf(record);
  // Without a currency in the table row there is no price to show, and the labels and button stay
  // as they are.
  if (!row.currency) return;
  SetLabel(buyPriceText, std::to_string(row.currency->count));
  SetLabel(discountText, Format("{0}%", Percent(row.discount)));
  BuyNumericalValueButtonMgr::Refresh(buyButton, buyPriceText, *row.currency, Guarded(this, [this](bool enough, int) {
                                        // The callback learns whether the player can pay, and the
                                        // purchase starts only if so.
                                        if (enough) Buy();
                                      }));
}

void MonsterPackageUI::ShowCurrencyPrice(const CustomizeActivitySqliteData& record) {
  // This price comes from the package in the record, whereas YuanPaidPackageUI takes its own from
  // the table row.
  const data::Material& price = record.customPackageItem.spendmaterial();
  SetLabel(buyPriceText, std::to_string(price.count()));
  int original = 0;
  for (const data::CommonItem& item : record.customPackageItem.itemlist()) {
    // Rewards without a map object row add nothing to the old price: two with original prices of
    // 300 and 450 and a currency give 750.
    if (const auto row = TableDataMgr::TryGetSingleMapObjectTableData(static_cast<int>(item.id()))) {
      original += row->originalPrice;
    }
  }
  SetLabel(buyPriceOldText, std::to_string(original));
  SetLabel(discountText, Format("{0}%", Percent(TemplateOf(record)->discount)));
  BuyNumericalValueButtonMgr::Refresh(buyButton, buyPriceText, price.variable(), price.count(),
                                      Guarded(this, [this](bool enough, int) {
                                        if (enough) Buy();
                                      }));
}

void NotPaidPackageUI::OnAwake() {
  // The base call connects the buy button; without it this override would leave the button dead.
  CustomPackagePanel::OnAwake();
  // This item is only the pattern that FillRewards() clones, so it stays hidden.
  notPaidPackageItem->SetActive(false);
}

void NotPaidPackageUI::FillRewards(const data::CustomPackageItem& package) {
  // The copies are made on the first fill and reused later, moved between the slots of the three
  // layouts.
  if (allItemList.empty()) {
    for (int i = 0; i < kNotPaidCopies; ++i) {
      const Handle<Node> copy = notPaidPackageItem->GetNode().Clone(notPaidPackageItem->GetNode().Parent());
      allItemList.push_back(copy->GetComponent<NotPaidPackageItem>());
    }
  }
  // The previous package may have had more rewards or another layout, so everything is hidden
  // before the new choice.
  for (const auto& copy : allItemList) copy->SetActive(false);
  for (const auto& layout : {layOut3, layOut4, layOut5}) layout->SetActive(false);
  const int count = package.itemlist_size();
  const std::vector<Handle<Node>>* slots = nullptr;
  // The number of rewards picks the layout: 3 and 4 have their own, and 5 or more share the last.
  // With fewer than three `slots` stays null and nothing is shown.
  if (count == 3) slots = &package3List;
  if (count == 4) slots = &package4List;
  if (count >= 5) slots = &package5List;
  if (!slots) return;
  (count == 3 ? layOut3 : count == 4 ? layOut4 : layOut5)->SetActive(true);
  // A package of more than five shows the first five.
  for (size_t i = 0; i < std::min(slots->size(), allItemList.size()) && std::cmp_less(i, count); ++i) {
    Node& node = allItemList[i]->GetNode();
    // Position and scale are relative to the parent, so they are reset after the move to place the
    // copy exactly on its slot.
    node.SetParent((*slots)[i]);
    node.SetLocalPosition(Vec3(0));
    node.SetLocalScale(1);
    allItemList[i]->Init(ComUtil::ConvertCommonItemToArticle(package.itemlist(static_cast<int>(i))));
    allItemList[i]->SetActive(true);
  }
}
