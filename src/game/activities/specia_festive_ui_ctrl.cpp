#include "game/activities/specia_festive_ui_ctrl.h"

#include "engine/tween/widget_tweens.h"
#include "game/activities/activity_widgets.h"
#include "game/common/com_util/item_windows.h"
#include "game/map/manager/map_registries.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(SpeciaFestiveShopItem)
REGISTER_COMPONENT(SpeciaFestiveExchangeItem)
REGISTER_COMPONENT(SpeciaFestiveUICtrl)

namespace Model = SpeciaFestiveModel;

namespace {

constexpr TextId kShopTitle{230000001};
constexpr TextId kLeftText{230000002};
constexpr TextId kExchangeTitle{230000003};
constexpr TextId kDayCountText{230000004};
constexpr TextId kOwnedText{230000005};
constexpr TextId kLevelText{230000101};

constexpr float kStampFallSeconds = 0.066f;
constexpr float kStampSettleSeconds = 0.05f;

void MarkTab(const Button& tab, bool selected) {
  tab.GetImage()->SetSprite(SpriteAtlasUtil::LoadSprite(selected ? "labelbutton_selected" : "labelbutton_no_selected"));
}

}  // namespace

void SpeciaFestiveShopItem::OnAwake() {
  objectBox->Event_OnObjectBoxClick.Add(this, [this] { OfferGoods(); });
}

void SpeciaFestiveShopItem::Show(const Ref<SpeciaFestiveShopData>& entry) {
  entry_ = entry;
  const ShopTableData& row = *entry->data;
  const int left = row.buyLimit - entry->buyCount;
  buy->SetActive(left > 0);
  noGoods->SetActive(left <= 0);
  if (left <= 0) return;
  objectBox->RefreshWithCount(*row.index, /*canClick=*/true, /*showDetials=*/false);
  costImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(row.currency));
  costText->SetText(ToText(row.price));
  TextExpansion::SetText(text, kLeftText, left);
}

void SpeciaFestiveShopItem::OfferGoods() const {
  const ShopTableData& row = *entry_->data;
  if (row.price < 1) return ComUtil::ShowItemDetailUI(row.index->id);
  ComUtil::BuyItemDetailUI(row.index->id, {row.currency, row.price}, [entry = entry_] { Model::BuyObject(entry); });
}

void SpeciaFestiveShopItem::PrepareEntrance() {
  Highlight(*objectBox);
  noGoods->SetAlpha(0);
  noGoods->GetNode().SetLocalRotation({0, 0, 90});
}

void SpeciaFestiveShopItem::PlayStamp() {
  Node& stamp = noGoods->GetNode();
  Sequence()
      .Append(Tweens::LocalRotate(stamp, {0, 0, -14}, kStampFallSeconds))
      .Join(Tweens::Fade(Handle<Graphic>(noGoods), 1, kStampFallSeconds))
      .Append(Tweens::LocalRotate(stamp, {0, 0, -4}, kStampSettleSeconds))
      .Append(Tweens::LocalRotate(stamp, Vec3(0), kStampSettleSeconds));
}

void SpeciaFestiveExchangeItem::OnAwake() {
  exchangeButton->onClick.Add(this, [this] { Model::ExchangeObject(entry_); });
}

void SpeciaFestiveExchangeItem::Show(const Ref<SpeciaFestiveExchangeData>& entry) {
  entry_ = entry;
  const bool possible = static_cast<bool>(Model::HasDesignatedLevel(entry->objectLevel));
  exchangeButton->SetActive(possible);
  disEnableButton->SetActive(!possible);
  objectIconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(entry->exchangeId));
  TextExpansion::SetText(levelText, kLevelText, entry->objectLevel);
  const auto* owned = MapMgr::GroundEntityMapObjectDict().Find(entry->exchangeId);
  TextExpansion::SetText(hasCountText, kOwnedText, owned ? owned->size() : 0);
  needText->SetText(ToText(entry->coins));
}

void SpeciaFestiveUICtrl::OnCreate() {
  using TransformExpansion::PlayUIAnimation;
  shopButton->onClick.Add(this, [this] { ShowTab(SpeciaFestiveUIType::Shop); });
  exchangeButton->onClick.Add(this, [this] { ShowTab(SpeciaFestiveUIType::Exchange); });
  helpButton->onClick.Add(this, [this] {
    helpPanel->SetActive(true);
    PlayUIAnimation(helpPanel, UIAnimationEnum::Appear);
  });
  closeHelpButton->onClick.Add(this, [this] { PlayUIAnimation(helpPanel, UIAnimationEnum::Hide); });
  Model::Event_RefreshUI.Add(this, &SpeciaFestiveUICtrl::ShowTab);
  Model::Event_SpeciaFestiveGoldChanged.Add(this, &SpeciaFestiveUICtrl::RefreshCoins);
}

void SpeciaFestiveUICtrl::OnShow() {
  TransformExpansion::HideUIAnimation(helpPanel);
  ShowTab(SpeciaFestiveUIType::Shop);
  RefreshCoins();
  const auto cells = shopKDScrollView->ItemList<SpeciaFestiveShopItem>();
  for (const auto& cell : cells) cell->PrepareEntrance();
  Animation().OnUIComplete([cells] {
    for (const auto& cell : cells) cell->PlayStamp();
  });
}

void SpeciaFestiveUICtrl::ShowTab(SpeciaFestiveUIType tab) {
  Model::type = tab;
  const bool shop = tab == SpeciaFestiveUIType::Shop;
  const auto show = [](auto& cell, const auto& entry) { cell.Show(entry); };
  shopKDScrollView->SetActive(shop);
  exchangeScrollView->SetActive(!shop);
  MarkTab(*shopButton, shop);
  MarkTab(*exchangeButton, !shop);
  if (shop) {
    shopKDScrollView->Fill<SpeciaFestiveShopItem>(Model::Data().shopList, show);
  } else {
    exchangeScrollView->Fill<SpeciaFestiveExchangeItem>(Model::Data().exchangeList, show);
  }
  TextExpansion::SetText(titleText, shop ? kShopTitle : kExchangeTitle);
  TextExpansion::SetText(exchangeText, kDayCountText, Model::SameDayCount(), Model::SameDayMaxCount());
}

void SpeciaFestiveUICtrl::RefreshCoins() { speciaFesiveGlodText->SetText(ToText(Model::ExchangeCount())); }
