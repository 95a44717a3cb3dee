/*
 * Draws the cells of the shop's sections (limited-time offers, resources, gift packs, diamonds)
 * and the widgets that list rewards, and passes purchases on to ShopModel. A cell's data setter
 * stores the entry and redraws from it, while handlers added once in OnAwake read whichever entry
 * is stored at the moment of the tap. Since a cell can be filled again with something else,
 * drawing switches parts off as well as on. Offers priced in supplies go through
 * BuyNumericalValueButtonMgr, which reports whether the player has enough and, if not, a number of
 * diamonds; gift packs and diamonds go to ShopModel directly.
 */
#include "game/shop/shop_cells.h"

#include <fmt/format.h>

#include "base/format.h"
#include "engine/canvas/layout_group.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/number_texts.h"
#include "framework/sprite_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/dialogs/introduce_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/account/purchase/month_card_model.h"
#include "game/account/settings/setting_model.h"
#include "game/animation/message_dialogue_window.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/dialogs/buy_numerical_value_button_mgr.h"
#include "game/common/object_info.h"
#include "game/map/output/output_placement.h"
#include "game/shop/shop_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "l10n/time_texts.h"
#include "tables/lookups.h"
#include "tables/purchase_terms.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ShopBuyFourRewardItem)
REGISTER_COMPONENT(ShopBuyFourItem)
REGISTER_COMPONENT(ShopResourceStoreItem)
REGISTER_COMPONENT(GiftButton)
REGISTER_COMPONENT(GiftPackStoreView)
REGISTER_COMPONENT(GiftPackStoreItem)
REGISTER_COMPONENT(GemStoreView)
REGISTER_COMPONENT(GemStoreItem)
REGISTER_COMPONENT(ShopRewardItem)
REGISTER_COMPONENT(ShopRewardListItem)
REGISTER_COMPONENT(ShopMonsterRewardItem)
REGISTER_COMPONENT(RewardInformationItem)
REGISTER_COMPONENT(ShopRewardInformationItem)

namespace {

constexpr TextId kFreeRewardName{220000004};
constexpr TextId kFreeRewardLock{220000005};
constexpr TextId kLeftCount{220000007};
constexpr TextId kSoldOut{220000008};
constexpr TextId kFree{220000009};
constexpr TextId kDiamondBlindBoxName{220000010};
constexpr TextId kOneTimeName{220000002};
constexpr TextId kDailyName{220000011};
constexpr TextId kWeeklyName{220000012};
constexpr TextId kMonthlyName{220000013};
constexpr TextId kSoldOutDes{220000014};
constexpr TextId kDaysLeft{220000015};
constexpr TextId kExtraReward{220000016};
constexpr TextId kSuperCardName{220000017};
constexpr TextId kNormalCardName{220000018};
constexpr TextId kDiscount{220000019};
constexpr TextId kMonthCardHelp{220000020};
constexpr TextId kSuperCardTitle{220000021};
constexpr TextId kSuperCardText{220000022};
constexpr TextId kDiamondPackName{220000024};
constexpr TextId kDailyDiamonds{220000030};

constexpr int kFreeRewardEvent = 11805;
// The slot that marks the free reward: ShopBuyFourItem picks its layout by it, and Receive sends
// it with the claim.
constexpr uint32_t kFreeRewardSlot = 5;
constexpr int kBuyFourEvent = 11800;
constexpr int kFreePackEvent = 1405;
constexpr int kSuperCardEvent = 1407;
constexpr int kDiamondBlindBoxItem = 730001;
constexpr int kDiamond = 3;
constexpr int kBubbleWidth = 300;
constexpr int kAbove = 1;

constexpr Vec2 kOfferIconSize{160, 150};
constexpr Vec2 kRewardIconSize{188, 150};
constexpr Vec2 kBadgeSize{33, 33};
constexpr float kLockTintSeconds = 0.2f;
constexpr float kBreathSeconds = 1;
constexpr float kBreathScale = 1.15f;

// The colours of a cell's two background images, kept as a pair so that they change together.
struct Tints {
  Color first, second;
};
constexpr Tints kCanBuy{Color::FromBytes(222, 207, 184), Color::FromBytes(217, 202, 178)};
constexpr Tints kSold{Color::FromBytes(158, 158, 158), Color::FromBytes(154, 154, 154)};
constexpr Tints kGold{Color::FromBytes(233, 195, 41), Color::FromBytes(233, 187, 41)};

void Tint(const Handle<Image>& first, const Handle<Image>& second, Tints tints) {
  first->SetColor(tints.first);
  second->SetColor(tints.second);
}

std::string LevelText(int level) { return Format("Lv.{0}", level); }
std::string CountText(int count) { return Format("x{0}", count); }
std::string SizedCount(int count) { return Format(" <size=35>{0}</size>", count); }

/// Icon, badge and level of an item.
ObjectInfo DrawItem(int id, const Handle<Image>& icon, Vec2 iconSize, const Handle<Image>& badge,
                    const Handle<Label>& level) {
  // The badge and the level label may be null and are then left out. The info is returned so that
  // callers can set the name without a second lookup.
  const ObjectInfo info(id);
  ImageExpand::SetSpriteWithSize(*icon, SpriteAtlasUtil::GetObjectIcon(id), iconSize);
  if (badge) ImageExpand::SetSpriteWithSize(*badge, SpriteAtlasUtil::GetObjectRarity(info.Rarity), kBadgeSize);
  if (level) level->SetText(LevelText(info.Level));
  return info;
}

void SetGrey(bool grey, const Handle<Image>& icon, const Handle<Image>& badge) {
  icon->SetGrey(grey);
  if (badge) badge->SetGrey(grey);
}

/// At most one bubble is open on the shop screen.
void ShowItemBubble(int id, const Node& at) {
  // The open bubble is given back before the new one is made, and the new one is then handed to
  // the screen, so that the next call can give it back in turn.
  const Handle<ShopUICtrl> shop = ShopUICtrl::Instance();
  if (shop) shop->RecycleMessageDialogueWindow();
  auto bubble = ComUtil::ShowItemMsgUpDown(id, at.Position(), kAbove);
  if (shop) shop->SwapMessageDialogueWindow(std::move(bubble));
}

void ShowTextBubble(TextId text, const Node& at) {
  const Handle<ShopUICtrl> shop = ShopUICtrl::Instance();
  if (shop) shop->RecycleMessageDialogueWindow();
  PoolMgr_MessageDialogueWindow.GetDialogueWindow(at.Position(), kAbove, L10Mgr::GetText(text), kBubbleWidth);
}

/// Seven significant digits, so that 0.35 off shows 65 and not the float's tail.
std::string Figure(float value) { return fmt::format("{:.7g}", value); }

std::string DiscountText(float discount) {
  // Chinese shows what is still paid, in tenths, and other languages show the percentage taken
  // off: a discount of 0.35 reads 3.5 in Chinese and 65% elsewhere. With no current language the
  // percentage is used.
  const auto language = SettingModel::CurrentLanguage();
  if (language && language->id == TableDataMgr::LanguageID_CN) {
    return Format("<size=30>{0}</size>\n         ", Figure(discount * 10)) + "<size=32>" + L10Mgr::GetText(kDiscount) +
           "</size>";
  }
  return Format("<size=30>{0}</size>% \n       ", Figure(100 - discount * 100)) + "<size=20>" +
         L10Mgr::GetText(kDiscount) + "</size>";
}

/// The first `items.size()` buttons show the items; the rest hide.
void ShowArticles(const std::vector<Handle<GiftButton>>& buttons, const std::vector<Article>& items, size_t from = 0) {
  // `from` skips leading items that are shown elsewhere. With 4 buttons, 3 items and `from` 1, the
  // first two buttons show items 1 and 2 and the other two hide. Items beyond the last button are
  // not shown.
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool shown = from + i < items.size();
    buttons[i]->SetActive(shown);
    if (shown) buttons[i]->InitGiftMsg(items[from + i]);
  }
}

}  // namespace

TextId GiftPackNameText(GiftPackType type) {
  switch (type) {
    case GiftPackType::DailyGiftPack:
      return kDailyName;
    case GiftPackType::WeeklyGiftPack:
      return kWeeklyName;
    case GiftPackType::MonthlyGiftPack:
      return kMonthlyName;
    case GiftPackType::OneTimeGiftBag:
      return kOneTimeName;
    // Takes the blind box and any type not named above.
    default:
      return kDiamondBlindBoxName;
  }
}

// The limited-time shop.

void ShopBuyFourRewardItem::OnAwake() {
  receiveButton->onClick.Add(this, &ShopBuyFourRewardItem::Receive);
  msgButton->onClick.Add(this, &ShopBuyFourRewardItem::ShowMessage);
  TextExpansion::SetText(sellOutText, kSoldOut);
}

void ShopBuyFourRewardItem::SetData(Ref<LimitShopItem> item) {
  item_ = std::move(item);
  const auto row = TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(item_->id()));
  // Both groups are hidden first, and the branch below shows the one that fits, so a reward that
  // has just opened does not keep its lock.
  unlockGroup->SetActive(false);
  lockGroup->SetActive(false);
  const ObjectInfo info = DrawItem(row->items, iconImage, kRewardIconSize, qualityImage, levelText);
  const int progress = ShopModel::CanBuyFourCount();
  // The reward opens when the count reaches 0; until then the cell shows the locked look and hides
  // what the reward is.
  if (progress == 0) {
    nameText->SetText(info.Name);
    qualityImage->SetActive(true);
    levelText->SetActive(true);
    unlockGroup->SetActive(true);
    const bool claimed = item_->purchasedcount() >= item_->maxcount();
    TextExpansion::SetText(leftCountText, kLeftCount,
                           SizedCount(static_cast<int>(item_->maxcount() - item_->purchasedcount())));
    receiveGroup->SetActive(!claimed);
    sellOutText->SetActive(claimed);
    leftCountText->SetActive(!claimed);
    SetGrey(claimed, iconImage, qualityImage);
    // Leaves early because the last line would paint the claimed cell gold.
    if (claimed) return Tint(bgImage1, bgImage2, kSold);
  } else {
    TextExpansion::SetText(nameText, kFreeRewardName);
    lockGroup->SetActive(true);
    qualityImage->SetActive(false);
    levelText->SetActive(false);
    sellOutText->SetActive(false);
    TextExpansion::SetText(lockDesText, kFreeRewardLock);
    // The images light up as the count falls: with 4 images, a count of 3 shows one and a count of
    // 1 shows three. The lower bound keeps a count above the number of images from going negative.
    const int open = std::max(0, static_cast<int>(lockImages.size()) - progress);
    for (int i = 0; i < std::ssize(lockImages); ++i) {
      lockImages[i]->SetActive(i < open);
      if (i < open) Tweens::Tint(lockImages[i], Colors::kWhite, kLockTintSeconds);
    }
    // Replaces the icon that DrawItem has just set, so the item stays unknown while locked. It
    // must come after that call.
    ImageExpand::SetSpriteWithSize(*iconImage, SpriteAtlasUtil::LoadSprite("icon_9_grey", "Shop"), kRewardIconSize);
    // Clears the grey that an earlier claimed state may have left on the images.
    SetGrey(false, iconImage, qualityImage);
  }
  Tint(bgImage1, bgImage2, kGold);
}

void ShopBuyFourRewardItem::Receive() {
  // A repeated tap after the claim stops here, once the purchased count has reached the maximum.
  if (!item_ || item_->purchasedcount() >= item_->maxcount()) return;
  // The item id is read before the claim goes out, so the event names the item that was tapped.
  const int id = TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(item_->id()))->items;
  ShopModel::BuyFourStore(kFreeRewardSlot, item_, 0);
  GameAnalysisMgr::GameAnalysisMethod(kFreeRewardEvent, id);
}

void ShopBuyFourRewardItem::ShowMessage() {
  if (!item_) return;
  // While locked, the bubble explains the condition and not the item, in keeping with the hidden
  // icon.
  if (ShopModel::CanBuyFourCount() > 0) return ShowTextBubble(kFreeRewardLock, iconImage->GetNode());
  ShowItemBubble(TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(item_->id()))->items, iconImage->GetNode());
}

void ShopBuyFourItem::OnAwake() {
  TextExpansion::SetText(sellOutText, kSoldOut);
  msgButton->onClick.Add(this, [this] {
    if (item_) {
      ShowItemBubble(TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(item_->id()))->items,
                     iconImage->GetNode());
    }
  });
}

void ShopBuyFourItem::SetData(Ref<LimitShopItem> item) {
  item_ = std::move(item);
  // The list puts the free reward first, unless the server left its slot out.
  const bool reward = ShopModel::SlotOf(item_) == kFreeRewardSlot;
  // Exactly one of the two layouts is visible. The reward is drawn by its own widget, so DrawOffer
  // runs for ordinary offers only.
  offerGroup->SetActive(!reward);
  rewardItem->SetActive(reward);
  if (reward) return rewardItem->SetData(item_);
  DrawOffer();
}

void ShopBuyFourItem::DrawOffer() {
  const auto row = TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(item_->id()));
  const ObjectInfo info = DrawItem(row->items, iconImage, kOfferIconSize, qualityImage, levelText);
  nameText->SetText(info.Name);
  // The purchased count is capped at the maximum before the subtraction, so the number left stops
  // at 0: 3 allowed and 5 bought shows 0.
  TextExpansion::SetText(
      leftCountText, kLeftCount,
      SizedCount(static_cast<int>(item_->maxcount() - std::min(item_->maxcount(), item_->purchasedcount()))));
  costImage->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(row->currency));
  // Called before the sale state is applied below, so that a sold-out offer has the last word on
  // the button and its price.
  BuyNumericalValueButtonMgr::Refresh(buyButton, costText, row->currency, ShopModel::LimitPrice(*item_),
                                      Guarded(this, [this](bool enough, int diamonds) { OnBuy(enough, diamonds); }));
  const bool onSale = item_->purchasedcount() < item_->maxcount();
  costText->SetActive(onSale);
  costImage->SetActive(onSale);
  buyButton->SetInteractable(onSale);
  buyButton->GetComponent<Image>()->SetGrey(!onSale);  // a button that takes no tap looks it
  sellOutText->SetActive(!onSale);
  leftCountText->SetActive(onSale);
  SetGrey(!onSale, iconImage, qualityImage);
  Tint(bgImage1, bgImage2, onSale ? kCanBuy : kSold);
}

void ShopBuyFourItem::OnBuy(bool enough, int diamonds) {
  if (!item_) return;
  const int id = TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(item_->id()))->items;
  // With enough currency no diamonds are sent. Otherwise the purchase goes ahead only if at least
  // 1 diamond makes up the difference; with 0 nothing is bought.
  if (enough) {
    // The cell's index is added to the base number, so each position reports its own event: index
    // 2 gives 11802.
    GameAnalysisMgr::GameAnalysisMethod(kBuyFourEvent + Index(), static_cast<float>(id));
    ShopModel::BuyFourStore(ShopModel::SlotOf(item_), item_, 0);
  } else if (diamonds >= 1) {
    ShopModel::BuyFourStore(ShopModel::SlotOf(item_), item_, diamonds);
  }
}

// The resource store.

void ShopResourceStoreItem::OnAwake() {
  TextExpansion::SetText(sellOutText, kSoldOut);
  msgButton->onClick.Add(this, [this] {
    // The handler looks the row up at the tap, so it needs no renewal when the cell gets another
    // offer.
    if (offer_) ShowItemBubble(TableDataMgr::GetSingleShopTableData(offer_->index)->index->id, iconImage->GetNode());
  });
}

void ShopResourceStoreItem::SetData(Ref<ShopUIResourceBuyMsg> offer) {
  offer_ = std::move(offer);
  const auto row = TableDataMgr::GetSingleShopTableData(offer_->index);
  const ObjectInfo info = DrawItem(row->index->id, iconImage, kOfferIconSize, qualityImage, levelText);
  nameText->SetText(info.Name);
  costImage->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(row->currency));
  // The price comes from ShopModel and not straight from the row; the button's answer arrives in
  // OnBuy.
  BuyNumericalValueButtonMgr::Refresh(buyButton, costText, row->currency, ShopModel::ResourcePrice(*offer_),
                                      Guarded(this, [this](bool enough, int diamonds) { OnBuy(enough, diamonds); }));
  const bool available = row->unlockLevel < PlayerModel::GameData().Level();
  buyButton->SetActive(available);
  sellOutText->SetActive(!available);
  SetGrey(!available, iconImage, qualityImage);
  Tint(bgImage1, bgImage2, available ? kCanBuy : kSold);
}

void ShopResourceStoreItem::OnBuy(bool enough, int diamonds) {
  if (!offer_) return;
  // The same split as for the limited-time offers: 0 diamonds when the currency suffices, the
  // given number when it does not, and no purchase when that number is below 1.
  if (enough) {
    ShopModel::BuyResourceStore(offer_, 0);
  } else if (diamonds >= 1) {
    ShopModel::BuyResourceStore(offer_, diamonds);
  }
}

// Gift packs.

void GiftButton::OnAwake() { button->onClick.Add(this, &GiftButton::ShowMessage); }

void GiftButton::InitGiftMsg(const Article& article) {
  article_ = article;
  // The icon normally fills the button, so its size follows whichever layout the button sits in.
  const Vec2 own = GetComponent<RectTransform>()->Size();
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(article.id);
  constexpr int kNarrow = 84;
  constexpr Vec2 kChestSize{86, 86};
  // Chests on narrow buttons get a fixed size: type 7003 on a button 80 wide is drawn at 86 by 86,
  // on one 84 wide at the button's own size. An id without a map object row is not a chest.
  const bool chest = row && row->objectType >= 7000 && row->objectType <= 7009;
  ImageExpand::SetSpriteWithSize(*iconImage, SpriteAtlasUtil::GetObjectIcon(article.id),
                                 own.x < kNarrow && chest ? kChestSize : own);
  iconImage->GetNode().SetLocalScale(Vec3(1));
  countText->SetText(CountText(article.count));
}

void GiftButton::ShowMessage() {
  // Id 0 means that no article has been set, so there is nothing to explain.
  if (article_.id != 0) ShowItemBubble(article_.id, GetNode());
}

void GiftPackStoreItem::OnAwake() {
  TextExpansion::SetText(view->sellOutDesText, kSoldOutDes);
  view->buyButton->onClick.Add(this, &GiftPackStoreItem::Buy);
  view->msgButton->onClick.Add(this, [this] {
    if (entry_)
      ShowItemBubble(TableDataMgr::GetSingleShopTableData(entry_->index)->index->id, view->blindBoxImage->GetNode());
  });
  // Started once for the cell's lifetime. Later draws only show or hide the label, so the scaling
  // tweens do not pile up.
  Tweens::Scale(view->freeText->GetNode(), kBreathScale, kBreathSeconds).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void GiftPackStoreItem::SetShopItemData(Ref<GiftPackStoreData> entry) {
  entry_ = std::move(entry);
  // Puts back what a sold-out or free pack may have left visible; the two draw methods rely on
  // this and set only the rest.
  view->priceText->SetActive(false);
  view->freeText->SetActive(false);
  view->sellOutText->SetActive(false);
  ShowRefreshTime(false);
  view->sellOutGroup->SetActive(false);
  // The purchase row may be null here. DrawRewards reads it without a test, so each entry other
  // than a blind box must have one.
  view->discountBadge->SetActive(entry_->data && entry_->data->discount != 0);
  TextExpansion::SetText(view->nameText, GiftPackNameText(entry_->type));
  const bool oneTime = entry_->type == GiftPackType::OneTimeGiftBag;
  // A first choice of colours by pack type; the blind box and sold-out packs paint over it later.
  Tint(view->bgImage1, view->bgImage2,
       {ShopModel::vipRarity1Color[oneTime ? 4 : 3], ShopModel::vipRarity2Color[oneTime ? 4 : 3]});
  if (entry_->type == GiftPackType::DiamondBlindBox) return DrawBlindBox();
  DrawRewards();
}

void GiftPackStoreItem::DrawBlindBox() {
  view->msgButton->SetActive(true);
  view->monsterGroup->SetActive(false);
  view->normalGroup->SetActive(false);
  view->eggGroup->SetActive(false);
  view->leftCountText->SetActive(false);
  view->blindBoxImage->SetActive(true);
  view->buyButton->SetActive(false);
  view->costGroup->SetActive(true);
  Tint(view->bgImage1, view->bgImage2, kGold);
  // The blind box is priced from the shop table through the entry's index and is bought with
  // `costButton`; the other packs use the purchase row and `buyButton`.
  const auto row = TableDataMgr::GetSingleShopTableData(entry_->index);
  ImageExpand::SetSpriteWithSize(*view->blindBoxImage, SpriteAtlasUtil::GetObjectIcon(row->index->id), {190, 170});
  // Each box already bought raises the price: a base of 100 with an increase of 20 and 3 bought
  // costs 160.
  const int price = row->price + entry_->buyCount * row->costIncrease;
  view->costImage->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(row->currency));
  BuyNumericalValueButtonMgr::Refresh(
      view->costButton, view->costText, row->currency, price, Guarded(this, [this, row](bool enough, int /*diamonds*/) {
        // A shortfall buys nothing here: the number of diamonds offered in its place is ignored.
        if (!enough || row->index->id != kDiamondBlindBoxItem) return;
        ShopModel::Server_BuyDiamondBlindBoxItem(entry_->index, entry_, view->costButton->GetNode().Position());
        // The cell is drawn again from the same entry, which works the price out anew from
        // buyCount.
        SetShopItemData(entry_);
      }));
}

void GiftPackStoreItem::DrawRewards() {
  TextExpansion::SetText(view->leftCountText, kLeftCount, SizedCount(1));
  // Undoes the blind box layout, in case the cell showed one before.
  view->msgButton->SetActive(false);
  view->blindBoxImage->SetActive(false);
  view->costGroup->SetActive(false);
  view->buyButton->SetActive(true);
  view->leftCountText->SetActive(true);
  view->priceText->SetActive(true);
  const PurchaseTableData& row = *entry_->data;
  const std::vector<Article> rewards = row.reward;
  // The first reward decides the layout. A monster id takes the figure, any other id below 100 the
  // currency buttons, and the rest the egg group. An empty list gives 0, which is neither, so the
  // egg group shows with all its buttons hidden.
  const int first = rewards.empty() ? 0 : rewards.front().id;
  const bool creature = first != 0 && TableDataMgr::TryGetSingleMonsterTableData(first) != nullptr;
  const bool currency = first != 0 && !creature && first < 100;
  view->monsterGroup->SetActive(creature);
  view->normalGroup->SetActive(currency);
  view->eggGroup->SetActive(!creature && !currency);
  if (creature) {
    ShowMonsterFigure(*view->monsterFigure, first);
    // Starts at the second reward, because the figure already stands for the first.
    ShowArticles(view->monsterButtons, rewards, 1);
  } else {
    ShowArticles(currency ? view->normalButtons : view->eggButtons, rewards);
  }
  if (row.discount != 0) view->discountText->SetText(DiscountText(row.discount));
  // A price text of 0 marks a free pack, which shows the breathing label in place of a price. Buy
  // uses the same test for its event.
  if (row.priceText != 0) {
    TextExpansion::SetText(view->priceText, row.priceText);
    view->freeText->SetActive(false);
  } else {
    view->priceText->SetActive(false);
    view->freeText->SetActive(true);
    TextExpansion::SetText(view->freeText, kFree);
  }
  // The sold-out state is applied last, over the layout chosen above, so it has to hide each part
  // that may have been shown.
  const bool soldOut = entry_->IsSoldOut();
  view->buyButton->SetInteractable(!soldOut);
  if (!soldOut) {
    // A countdown appears only with a timer that exists and is still open; 0 stands for no timer.
    ShowRefreshTime(TimerMgr::GetTimerStatus(entry_->remainTimer) != TimerStatus::Closed && entry_->remainTimer != 0);
    return;
  }
  for (const Handle<Node>& hidden : {view->monsterGroup, view->normalGroup, view->eggGroup, view->discountBadge})
    hidden->SetActive(false);
  view->priceText->SetActive(false);
  view->leftCountText->SetActive(false);
  ShowRefreshTime(false);
  view->freeText->SetActive(false);
  TextExpansion::SetText(view->sellOutText, kSoldOut);
  view->sellOutText->SetActive(true);
  view->sellOutGroup->SetActive(true);
  Tint(view->bgImage1, view->bgImage2, kSold);
}

/// The countdown and its chip.
void GiftPackStoreItem::ShowRefreshTime(bool shown) {
  view->refreshTimeText->SetActive(shown);
  // The chip is the label's parent and is switched along with it, so no empty chip stays behind.
  if (const Handle<Node> chip = view->refreshTimeText->GetNode().Parent()) chip->SetActive(shown);
}

void GiftPackStoreItem::Buy() {
  // Blind boxes are left out because their own button sells them with a price check.
  if (!entry_ || entry_->type == GiftPackType::DiamondBlindBox || entry_->IsSoldOut()) return;
  if (entry_->data && entry_->data->priceText == 0) GameAnalysisMgr::GameAnalysisMethod(kFreePackEvent);
  ShopModel::BuyGiftPackStoreObject(entry_);
}

void GiftPackStoreItem::OnUpdate() {
  // Without an open timer the labels keep their last text. This matches the test by which
  // DrawRewards shows the countdown.
  if (!entry_ || entry_->remainTimer == 0 || TimerMgr::GetTimerStatus(entry_->remainTimer) == TimerStatus::Closed) {
    return;
  }
  const float left = TimerMgr::GetRemainTimeToSecond(entry_->remainTimer);
  // Both labels are kept up to date, the one for a pack on sale and the one for a sold-out pack,
  // whichever of them is visible.
  view->refreshTimeText->SetText(ComUtil::ConverTimestampToCountdown(left));
  view->sellOutTimeText->SetText("<sprite=3>" + ComUtil::GetTimeStr2(left));
}

// The diamond store.

void GemStoreItem::OnAwake() {
  TextExpansion::SetText(view->extraRewardText, kExtraReward);
  view->buyButton->onClick.Add(this, [this] {
    if (entry_ && entry_->data) ShopModel::BuyDiamondStoreObject(entry_->data);
  });
  view->helpButton->onClick.Add(this, [this] { ShowTextBubble(kMonthCardHelp, view->helpButton->GetNode()); });
  view->superDesButton->onClick.Add(this, [this] {
    GameAnalysisMgr::GameAnalysisMethod(kSuperCardEvent);
    const auto& daily = entry_->data->dailyReward;
    // A card without a daily reward is described with a count of 0.
    const int count = daily.empty() ? 0 : daily.front().count;
    UIMgr::ShowUI<IntroduceUICtrl>()->SetText(L10Mgr::GetText(kSuperCardTitle), L10Mgr::GetText(kSuperCardText, count));
  });
}

void GemStoreItem::SetShopItemData(Ref<GiftPackStoreData> entry) {
  entry_ = std::move(entry);
  // Both groups start hidden, and the draw method for the entry's type shows its own. The entry
  // must have a purchase row, which is read below without a test.
  view->extraRewardGroup->SetActive(false);
  view->monthCardGroup->SetActive(false);
  TextExpansion::SetText(view->priceText, entry_->data->priceText);
  entry_->type == GiftPackType::MonthlyCard ? DrawMonthCard() : DrawDiamonds();
  // Gold behind the ordinary month card, violet behind the super one, blue behind diamonds.
  const bool monthCard = entry_->type == GiftPackType::MonthlyCard;
  view->lighting->Init(!monthCard          ? LightingColor::Blue
                       : entry_->gear == 1 ? LightingColor::Orange
                                           : LightingColor::Violet);
}

void GemStoreItem::DrawMonthCard() {
  const PurchaseTableData& row = *entry_->data;
  // The positions are set again here because DrawDiamonds moves both widgets when a pack has no
  // extra rewards.
  view->contentGroup->GetComponent<RectTransform>()->SetAnchoredPosition({0.1f, 73.3289f});
  view->diamondCountText->GetRect().SetAnchoredPosition({-0.6454315f, -44.47398f});
  Tint(view->bgImage1, view->bgImage2, kGold);
  view->diamondCountText->SetText(std::to_string(row.diamondCount));
  // Hidden by default and shown again at the end only if the player holds the card drawn here.
  view->daysLeftText->SetActive(false);
  view->monthCardGroup->SetActive(true);
  const int daily = row.dailyReward.empty() ? 0 : row.dailyReward.front().count;
  // A card that gives 100 a day for 30 days reads "100 x 30", followed by the localised words.
  view->desText->SetText(Format("{0} x {1}{2}", daily, row.continueDays, L10Mgr::GetText(kDailyDiamonds)));
  // Gear 1 is the normal card, and any other gear is treated as the super card, in the name, the
  // icon and the days left.
  const bool normal = entry_->gear == 1;
  TextExpansion::SetText(view->nameText, normal ? kNormalCardName : kSuperCardName);
  view->superDesButton->SetActive(!normal);
  view->iconImage->SetSprite(SpriteAtlasUtil::LoadSprite(Format("icon_{0}", normal ? 1 : 2), "Shop"));
  view->iconImage->SetNativeSize();
  const auto type = normal ? config::MonthCardTypeNormal : config::MonthCardTypeSuper;
  if (normal ? MonthCardModel::HasNormalCard() : MonthCardModel::HasSuperCard()) {
    view->daysLeftText->SetActive(true);
    // Whole days only, with the rest cut off: 200000 seconds are 2.3 days and show 2, and less
    // than one day shows 0.
    TextExpansion::SetText(view->daysLeftText, kDaysLeft,
                           static_cast<int>(MonthCardModel::GetRemainingSeconds(type) / (24 * 60 * 60)));
  }
}

void GemStoreItem::DrawDiamonds() {
  const PurchaseTableData& row = *entry_->data;
  // The disposable pack takes the text id that follows the ordinary name.
  TextExpansion::SetText(view->nameText,
                         row.type == PurchaseKind::kDisposableDiamond ? kDiamondPackName + 1 : kDiamondPackName);
  // Hidden first, because ShowArticles runs only if there are extra rewards.
  for (const auto& button : view->rewardButtons) button->SetActive(false);
  Tint(view->bgImage1, view->bgImage2, kCanBuy);
  view->extraRewardGroup->SetActive(true);
  view->diamondCountText->SetText(std::to_string(row.diamondCount));
  view->discountBadge->SetActive(row.discount != 0);
  if (row.discount != 0) view->discountText->SetText(DiscountText(row.discount));
  // The last two digits of the row's id pick the icon: an id ending in 03 loads icon_3, without
  // the leading zero.
  view->iconImage->SetSprite(SpriteAtlasUtil::LoadSprite(Format("icon_{0}", row.id % 100), "Shop"));
  view->iconImage->SetNativeSize();
  // Only the disposable pack shows a number left, and that number is always 1.
  view->leftCountText->SetActive(row.type == PurchaseKind::kDisposableDiamond);
  TextExpansion::SetText(view->leftCountText, kLeftCount, SizedCount(1));
  // The rewards beyond the diamonds themselves.
  std::vector<Article> extras;
  for (const Article& reward : row.reward) {
    // Diamonds are left out because their number already stands in its own label.
    if (reward.id != kDiamond) extras.push_back(reward);
  }
  // With extras the contents move up to make room for the buttons; without them they sit lower.
  // Both branches set both positions, since the cell may last have shown the other case.
  if (!extras.empty()) {
    view->contentGroup->GetComponent<RectTransform>()->SetAnchoredPosition({0.1f, 73.3289f});
    view->diamondCountText->GetRect().SetAnchoredPosition({-0.6454315f, -44.47398f});
    ShowArticles(view->rewardButtons, extras);
  } else {
    view->extraRewardGroup->SetActive(false);
    view->contentGroup->GetComponent<RectTransform>()->SetAnchoredPosition({0.1f, 46.2f});
    view->diamondCountText->GetRect().SetAnchoredPosition({-0.6454315f, -51});
  }
}

// The reward widgets.

void ShopRewardItem::SetData(const Article& article) {
  iconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(article.id));
  countText->SetText(std::to_string(article.count));
}

void ShopRewardListItem::SetData(const std::vector<Article>& articles) {
  // All slots are hidden first, so a shorter list leaves nothing of a longer one. Articles beyond
  // the last slot are not drawn: 5 articles with 4 slots show 4.
  for (const auto& item : items) item->SetActive(false);
  for (size_t i = 0; i < articles.size() && i < items.size(); ++i) {
    items[i]->SetActive(true);
    items[i]->SetData(articles[i]);
  }
  constexpr float kPairSpacing = -50;
  // Exactly two articles are moved closer together by a negative gap; any other number returns the
  // gap to 0. A widget without a layout group skips this.
  if (auto layout = GetComponent<LayoutGroup>()) layout->SetGap(Vec2(articles.size() == 2 ? kPairSpacing : 0));
}

void ShopMonsterRewardItem::SetData(int monsterId, const std::vector<Article>& articles) {
  // The figure is set up again only when the monster changes, while the reward list is filled on
  // each call.
  if (monsterId != shownId_) {
    shownId_ = monsterId;
    ShowMonsterFigure(*figure, monsterId);
  }
  rewardList->SetData(articles);
}

void RewardInformationItem::SetData(const Article& article) {
  const ObjectInfo info(article.id);
  iconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(article.id));
  nameText->SetText(info.Name);
  levelText->SetText(LevelText(info.Level));
  countText->SetText(CountText(article.count));
}

void ShopRewardInformationItem::SetData(const std::vector<Article>& articles) {
  // The list's position depends on the number of rows: one sits lowest, two higher, and three or
  // more highest. An empty list takes the same place as three.
  const Vec2 place = articles.size() == 1   ? Vec2{-8.16f, -80.3f}
                     : articles.size() == 2 ? Vec2{-8.16f, -40}
                                            : Vec2{-8.16f, -4};
  rewardList->GetComponent<RectTransform>()->SetAnchoredPosition(place);
  rewardList->Fill<RewardInformationItem>(articles,
                                          [](RewardInformationItem& cell, const Article& item) { cell.SetData(item); });
}
