// The cells of the shop's lists, each drawing one offer and buying it, and the small widgets that show a pack's
// rewards.
#pragma once

#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "game/effects/lighting_component.h"
#include "game/shop/shop_model.h"
#include "l10n/text_id.h"
#include "tables/article.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"

/// The name of a kind of pack.
TextId GiftPackNameText(GiftPackType type);

/// The free reward of the limited-time shop, locked until the four paid offers are sold out.
class ShopBuyFourRewardItem : public BindableView {
 public:
  void SetData(Ref<LimitShopItem> item);

 private:
  void OnAwake() override;
  void Receive();
  void ShowMessage();

  Ref<LimitShopItem> item_;
  Handle<Image> bgImage1, bgImage2, iconImage, qualityImage;
  Handle<Label> nameText, levelText, leftCountText, sellOutText, lockDesText;
  Handle<Node> unlockGroup, lockGroup, receiveGroup;
  std::vector<Handle<Image>> lockImages;
  Handle<Button> receiveButton, msgButton;
  BINDINGS(ShopBuyFourRewardItem, bgImage1, bgImage2, iconImage, qualityImage, nameText, levelText, leftCountText,
           sellOutText, lockDesText, unlockGroup, lockGroup, receiveGroup, lockImages, receiveButton, msgButton)
};

/// A cell of the limited-time list: the free reward at position 0, a paid offer at the others.
class ShopBuyFourItem : public KDScrollViewItem {
 public:
  void SetData(Ref<LimitShopItem> item);

 private:
  void OnAwake() override;
  void OnBuy(bool enough, int diamonds);
  void DrawOffer();

  Ref<LimitShopItem> item_;
  Handle<Node> offerGroup;
  Handle<ShopBuyFourRewardItem> rewardItem;
  Handle<Image> bgImage1, bgImage2, iconImage, qualityImage, costImage;
  Handle<Label> nameText, levelText, leftCountText, sellOutText, costText;
  Handle<Button> buyButton, msgButton;
  BINDINGS(ShopBuyFourItem, offerGroup, rewardItem, bgImage1, bgImage2, iconImage, qualityImage, costImage, nameText,
           levelText, leftCountText, sellOutText, costText, buyButton, msgButton)
};

/// A good of the resource store.
class ShopResourceStoreItem : public KDScrollViewItem {
 public:
  void SetData(Ref<ShopUIResourceBuyMsg> offer);

 private:
  void OnAwake() override;
  void OnBuy(bool enough, int diamonds);

  Ref<ShopUIResourceBuyMsg> offer_;
  Handle<Image> bgImage1, bgImage2, iconImage, qualityImage, costImage;
  Handle<Label> nameText, levelText, sellOutText, costText;
  Handle<Button> buyButton, msgButton;
  BINDINGS(ShopResourceStoreItem, bgImage1, bgImage2, iconImage, qualityImage, costImage, nameText, levelText,
           sellOutText, costText, buyButton, msgButton)
};

/// An item of a pack: its icon and count, and its description when tapped.
class GiftButton : public BindableView {
 public:
  void InitGiftMsg(const Article& article);

 private:
  void OnAwake() override;
  void ShowMessage();

  Article article_;
  Handle<Image> iconImage;
  Handle<Label> countText;
  Handle<Button> button;
  BINDINGS(GiftButton, iconImage, countText, button)
};

/// The widgets of a pack of the gift-pack page.
class GiftPackStoreView : public BindableView {
 public:
  Handle<Image> bgImage1, bgImage2, costImage, blindBoxImage;
  Handle<Label> nameText, priceText, freeText, costText, discountText, leftCountText, refreshTimeText, sellOutText,
      sellOutDesText, sellOutTimeText;
  Handle<Node> discountBadge, sellOutGroup, monsterGroup, normalGroup, eggGroup, costGroup;
  std::vector<Handle<GiftButton>> monsterButtons, normalButtons, eggButtons;
  Handle<SkeletonGraphic> monsterFigure;
  Handle<Button> buyButton, costButton, msgButton;
  BINDINGS(GiftPackStoreView, bgImage1, bgImage2, costImage, blindBoxImage, nameText, priceText, freeText, costText,
           discountText, leftCountText, refreshTimeText, sellOutText, sellOutDesText, sellOutTimeText, discountBadge,
           sellOutGroup, monsterGroup, normalGroup, eggGroup, costGroup, monsterButtons, normalButtons, eggButtons,
           monsterFigure, buyButton, costButton, msgButton)
};

/// A pack of the gift-pack page, or its diamond blind box.
class GiftPackStoreItem : public KDScrollViewItem {
 public:
  /// Draws the entry.
  void SetShopItemData(Ref<GiftPackStoreData> entry);

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void DrawBlindBox();
  void DrawRewards();
  void ShowRefreshTime(bool shown);
  void Buy();

  Ref<GiftPackStoreData> entry_;
  Handle<GiftPackStoreView> view;
  BINDINGS(GiftPackStoreItem, view)
};

/// The widgets of an offer of the diamond store.
class GemStoreView : public BindableView {
 public:
  Handle<Image> bgImage1, bgImage2, iconImage;
  Handle<Label> nameText, priceText, diamondCountText, discountText, leftCountText, daysLeftText, desText,
      extraRewardText;
  Handle<Node> contentGroup, discountBadge, extraRewardGroup, monthCardGroup;
  std::vector<Handle<GiftButton>> rewardButtons;
  Handle<Button> buyButton, helpButton, superDesButton;
  Handle<LightingComponent> lighting;
  BINDINGS(GemStoreView, bgImage1, bgImage2, iconImage, nameText, priceText, diamondCountText, discountText,
           leftCountText, daysLeftText, desText, extraRewardText, contentGroup, discountBadge, extraRewardGroup,
           monthCardGroup, rewardButtons, buyButton, helpButton, superDesButton, lighting)
};

/// A diamond pack or a month card of the diamond store.
class GemStoreItem : public KDScrollViewItem {
 public:
  /// Draws the entry.
  void SetShopItemData(Ref<GiftPackStoreData> entry);

 private:
  void OnAwake() override;
  void DrawMonthCard();
  void DrawDiamonds();

  Ref<GiftPackStoreData> entry_;
  Handle<GemStoreView> view;
  BINDINGS(GemStoreItem, view)
};

// The reward widgets.

/// An item's icon and a plain count.
class ShopRewardItem : public BindableView {
 public:
  void SetData(const Article& article);

 private:
  Handle<Image> iconImage;
  Handle<Label> countText;
  BINDINGS(ShopRewardItem, iconImage, countText)
};

/// A fixed row of reward items, of which the first of the list's length show.
class ShopRewardListItem : public BindableView {
 public:
  void SetData(const std::vector<Article>& articles);

 private:
  std::vector<Handle<ShopRewardItem>> items;
  BINDINGS(ShopRewardListItem, items)
};

/// A creature's figure over a row of rewards.
class ShopMonsterRewardItem : public BindableView {
 public:
  void SetData(int monsterId, const std::vector<Article>& articles);

 private:
  int shownId_ = 0;
  Handle<SkeletonGraphic> figure;
  Handle<ShopRewardListItem> rewardList;
  BINDINGS(ShopMonsterRewardItem, figure, rewardList)
};

/// One item with its name, level and count.
class RewardInformationItem : public KDScrollViewItem {
 public:
  void SetData(const Article& article);

 private:
  Handle<Image> iconImage;
  Handle<Label> nameText, levelText, countText;
  BINDINGS(RewardInformationItem, iconImage, nameText, levelText, countText)
};

/// A scrolling list of items with their names.
class ShopRewardInformationItem : public BindableView {
 public:
  void SetData(const std::vector<Article>& articles);

 private:
  Handle<KDScrollView> rewardList;
  BINDINGS(ShopRewardInformationItem, rewardList)
};
