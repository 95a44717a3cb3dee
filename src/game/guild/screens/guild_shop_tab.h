// The home screen's tabs for spending guild currency and for donating.
#pragma once

#include "game/guild/guild_shop.h"
#include "game/guild/screens/guild_widgets.h"
#include "ui/ui_base.h"

// One slot of the shop, used again for whatever good Show is given. Gold changes redraw its price
// without another Show.
class GuildUI_ShopInterface_Item : public BindableView {
 public:
  void Show(const GuildShopData& good);

  /// Not interactable while a purchase is on its way.
  Handle<Button> buyButton;

 private:
  void OnAwake() override;
  void RefreshPrice();
  void Buy();

  Handle<Image> rarityImage, itemIconImage;
  Handle<Label> itemNameText, itemLevelText, priceText;
  // Null until the first Show; RefreshPrice allows for that, Buy does not.
  Ref<const GuildShopTableData> row_;
  // The price label's own colour, passed along each time the price is drawn.
  Color priceTextColor_;
  BINDINGS(GuildUI_ShopInterface_Item, buyButton, rarityImage, itemIconImage, itemNameText, itemLevelText, priceText)
};

// Show refills the slots from GuildModel; while the tab is open, gold changes update the total by
// themselves.
class GuildUI_ShopInterface : public GuildTab {
 public:
  void Show() override;

 private:
  void OnAwake() override;
  void RefreshGold();

  Handle<Node> guildGoldBGTrans;
  Handle<Label> guildGoldText;
  // The number of slots is fixed by the bindings, and goods never add to it.
  std::vector<Handle<GuildUI_ShopInterface_Item>> shopItems;
  BINDINGS(GuildUI_ShopInterface, guildGoldBGTrans, guildGoldText, shopItems)
};

// Follows level changes by itself once awake; its owner calls Show for the first drawing.
class GuildLevelComponent : public BindableView {
 public:
  void Show();

 private:
  void OnAwake() override;

  Handle<Label> leveltext;
  Handle<Button> guildLevelTipButton;
  BINDINGS(GuildLevelComponent, leveltext, guildLevelTipButton)
};

/// The guild's new level.
class GuildLevelUPView : public BindableView {
 public:
  Handle<Label> levelText;
  BINDINGS(GuildLevelUPView, levelText)
};

// Takes no level from its opener: it reads the guild's current one when shown.
class GuildLevelUPUICtrl : public UIWindow {
 public:
  void OnShow() override;

 private:
  Handle<GuildLevelUPView> view;
  BINDINGS(GuildLevelUPUICtrl, view)
};

/// The card of one supply. Donations are not open, so its button does nothing.
class GuildUI_DonateInterface_Item : public BindableView {
 public:
  void Show();
  void PlayAnimation();

 private:
  // A data::Variable value set through the bindings; it decides whether the card shows its cost
  // text.
  int type = 0;
  Handle<Node> donateButton, donateConsumedText;
  BINDINGS(GuildUI_DonateInterface_Item, type, donateButton, donateConsumedText)
};

class GuildUI_DonateInterface : public GuildTab {
 public:
  void Show() override;

 private:
  void OnAwake() override;
  // Shared by Show and the level event, so that both leave the level and the cards in step.
  void Draw();

  Handle<GuildLevelComponent> guildLevelComponent;
  std::vector<Handle<GuildUI_DonateInterface_Item>> cards;
  BINDINGS(GuildUI_DonateInterface, guildLevelComponent, cards)
};
