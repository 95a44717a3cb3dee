/*
 * Draws the festival's screen from the model and passes the player's taps back to it. `ShowTab`
 * fills the list of the chosen tab and records that tab in the model, which sends it along with
 * each refresh event, so a finished trade redraws the page in view. Each cell keeps the entry it
 * was last given, and its button acts on that entry. When the screen opens, the shop's cells are
 * filled first, then their stamps are lifted, and the stamps fall once the window's own animation
 * is over.
 */
#include "game/activities/specia_festive_ui_ctrl.h"

#include "engine/tween/widget_tweens.h"
#include "game/activities/activity_widgets.h"
#include "game/common/com_util/item_windows.h"
#include "game/map/manager/map_registries.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(SpeciaFestiveShopItemView)
REGISTER_COMPONENT(SpeciaFestiveShopItem)
REGISTER_COMPONENT(SpeciaFestiveExchangeItemView)
REGISTER_COMPONENT(SpeciaFestiveExchangeItem)
REGISTER_COMPONENT(SpeciaFestiveView)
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

// The handler reads `entry_` at the moment of the tap, so it is added once and still follows every
// later `Show`.
void SpeciaFestiveShopItem::OnAwake() {
  view->objectBox->Event_OnObjectBoxClick.Add(this, [this] { OfferGoods(); });
}

void SpeciaFestiveShopItem::Show(const Ref<SpeciaFestiveShopData>& entry) {
  entry_ = entry;
  const ShopTableData& row = *entry->data;
  // With a limit of 5 and 3 bought, 2 are left and the buying part shows. At 5 bought, 0 are left,
  // so the stamp shows instead and the price and icon are not filled.
  const int left = row.buyLimit - entry->buyCount;
  view->buy->SetActive(left > 0);
  view->noGoods->SetActive(left <= 0);
  if (left <= 0) return;
  view->objectBox->RefreshWithCount(*row.index, /*canClick=*/true, /*showDetials=*/false);
  view->costImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(row.currency));
  view->costText->SetText(ToText(row.price));
  TextExpansion::SetText(view->text, kLeftText, left);
}

// Goods priced below 1 only open their description. Otherwise the purchase waits for the window's
// callback, which holds its own reference to the entry in case the cell shows another by then.
void SpeciaFestiveShopItem::OfferGoods() const {
  const ShopTableData& row = *entry_->data;
  if (row.price < 1) return ComUtil::ShowItemDetailUI(row.index->id);
  ComUtil::BuyItemDetailUI(row.index->id, {row.currency, row.price}, [entry = entry_] { Model::BuyObject(entry); });
}

// `Show` resets neither the alpha nor the rotation, so `PlayStamp` has to follow, or the stamp of
// sold-out goods stays invisible.
void SpeciaFestiveShopItem::PrepareEntrance() {
  Highlight(*view->objectBox);
  view->noGoods->SetAlpha(0);
  view->noGoods->GetNode().SetLocalRotation({0, 0, 90});
}

// Turns the stamp from 90 degrees past upright to -14 while it fades in, then back to -4 and to 0.
// That takes 0.066 + 0.05 + 0.05 = 0.166 seconds.
void SpeciaFestiveShopItem::PlayStamp() {
  Node& stamp = view->noGoods->GetNode();
  Sequence()
      .Append(Tweens::LocalRotate(stamp, {0, 0, -14}, kStampFallSeconds))
      .Join(Tweens::Fade(Handle<Graphic>(view->noGoods), 1, kStampFallSeconds))
      .Append(Tweens::LocalRotate(stamp, {0, 0, -4}, kStampSettleSeconds))
      .Append(Tweens::LocalRotate(stamp, Vec3(0), kStampSettleSeconds));
}

void SpeciaFestiveExchangeItem::OnAwake() {
  view->exchangeButton->onClick.Add(this, [this] { Model::ExchangeObject(entry_); });
}

void SpeciaFestiveExchangeItem::Show(const Ref<SpeciaFestiveExchangeData>& entry) {
  entry_ = entry;
  // Whether the exchange is possible depends on the model's festival objects, by level, while the
  // owned count below comes from the map's registry, by object id.
  const bool possible = static_cast<bool>(Model::HasDesignatedLevel(entry->objectLevel));
  view->exchangeButton->SetActive(possible);
  view->disEnableButton->SetActive(!possible);
  view->objectIconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(entry->exchangeId));
  TextExpansion::SetText(view->levelText, kLevelText, entry->objectLevel);
  // An id without an entry in the registry counts as 0 owned.
  const auto* owned = MapMgr::GroundEntityMapObjectDict().Find(entry->exchangeId);
  TextExpansion::SetText(view->hasCountText, kOwnedText, owned ? owned->size() : 0);
  view->needText->SetText(ToText(entry->coins));
}

void SpeciaFestiveUICtrl::OnCreate() {
  using TransformExpansion::PlayUIAnimation;
  view->shopButton->onClick.Add(this, [this] { ShowTab(SpeciaFestiveUIType::Shop); });
  view->exchangeButton->onClick.Add(this, [this] { ShowTab(SpeciaFestiveUIType::Exchange); });
  view->helpButton->onClick.Add(this, [this] {
    view->helpPanel->SetActive(true);
    PlayUIAnimation(view->helpPanel, UIAnimationEnum::Appear);
  });
  view->closeHelpButton->onClick.Add(this, [this] { PlayUIAnimation(view->helpPanel, UIAnimationEnum::Hide); });
  // The event's argument is the tab that `ShowTab` stored last, so a refresh does not move the
  // player to the other page.
  Model::Event_RefreshUI.Add(this, &SpeciaFestiveUICtrl::ShowTab);
  Model::Event_SpeciaFestiveGoldChanged.Add(this, &SpeciaFestiveUICtrl::RefreshCoins);
}

void SpeciaFestiveUICtrl::OnShow() {
  TransformExpansion::HideUIAnimation(view->helpPanel);
  // Has to come before the cells are collected below, since it is what fills the shop list.
  ShowTab(SpeciaFestiveUIType::Shop);
  RefreshCoins();
  const auto cells = view->shopKDScrollView->ItemList<SpeciaFestiveShopItem>();
  for (const auto& cell : cells) cell->PrepareEntrance();
  // The callback keeps its own copy of the cell list, so the stamps fall on the same cells that
  // were prepared.
  Animation().OnUIComplete([cells] {
    for (const auto& cell : cells) cell->PlayStamp();
  });
}

// Fills only the list of the chosen tab; the other catches up when it is chosen. The day's count
// is written for both.
void SpeciaFestiveUICtrl::ShowTab(SpeciaFestiveUIType tab) {
  Model::type = tab;
  const bool shop = tab == SpeciaFestiveUIType::Shop;
  const auto show = [](auto& cell, const auto& entry) { cell.Show(entry); };
  view->shopPanel->SetActive(shop);
  view->exchangePanel->SetActive(!shop);
  MarkTab(*view->shopButton, shop);
  MarkTab(*view->exchangeButton, !shop);
  if (shop) {
    view->shopKDScrollView->Fill<SpeciaFestiveShopItem>(Model::Data().shopList, show);
  } else {
    view->exchangeScrollView->Fill<SpeciaFestiveExchangeItem>(Model::Data().exchangeList, show);
  }
  TextExpansion::SetText(view->titleText, shop ? kShopTitle : kExchangeTitle);
  TextExpansion::SetText(view->exchangeText, kDayCountText, Model::SameDayCount(), Model::SameDayMaxCount());
}

void SpeciaFestiveUICtrl::RefreshCoins() { view->speciaFesiveGlodText->SetText(ToText(Model::ExchangeCount())); }
