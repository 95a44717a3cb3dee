/*
 * Draws the shop tab and the donation tab, and carries out purchases. A shop slot keeps the table
 * row it was shown with, compares the price with the player's supplies, sends the purchase, and
 * takes the price off once the reply confirms it. Changes of guild gold and level arrive through
 * GuildModel's events and redraw the labels concerned. A slot must have been shown before Buy
 * runs, because Buy reads that row.
 */
#include "game/guild/screens/guild_shop_tab.h"

#include "base/debug.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_replies.h"
#include "game/hud/confirm_dialogs.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildUI_ShopInterface_Item)
REGISTER_COMPONENT(GuildUI_ShopInterface)
REGISTER_COMPONENT(GuildLevelComponent)
REGISTER_COMPONENT(GuildLevelUPView)
REGISTER_COMPONENT(GuildLevelUPUICtrl)
REGISTER_COMPONENT(GuildUI_DonateInterface_Item)
REGISTER_COMPONENT(GuildUI_DonateInterface)

namespace {

constexpr TextId kTooPoorText{214000150}, kLevelTipTitle{214000106}, kLevelTipText{214000107}, kLevelText{214000111};
// The last value has to be 1, or the node would stay resized after the pulse.
constexpr float kPulseScales[] = {1.2f, 0.9f, 1};
// The time of one scale; the three together take 0.5994 seconds.
constexpr float kPulseStepSeconds = 0.1998f;

// The caller chooses the axis through the tween function: the gold's background pulses in both
// directions, a donation card in height alone.
Sequence Pulse(const Handle<Node>& node, Tween (*scale)(Handle<Node>, float, float)) {
  const Sequence pulse;
  for (const float to : kPulseScales) pulse.Append(scale(node, to, kPulseStepSeconds));
  return pulse;
}

}  // namespace

void GuildUI_ShopInterface_Item::OnAwake() {
  // Taken before the first RefreshPrice hands the label to SetGuildGoldText, so that the colour of
  // the layout is the one kept.
  priceTextColor_ = priceText->GetColor();
  GuildModel::Event_GuildGoldChanged.Add(this, &GuildUI_ShopInterface_Item::RefreshPrice);
  GetComponent<Button>()->onClick.Add(this, &GuildUI_ShopInterface_Item::Buy);
  buyButton->onClick.Add(this, &GuildUI_ShopInterface_Item::Buy);
}

void GuildUI_ShopInterface_Item::Show(const GuildShopData& good) {
  SetActive(true);
  row_ = good.shopTableData;
  itemIconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(row_->buyItem->id));
  itemNameText->SetText(Format("x{0}", row_->buyItem->count));
  itemLevelText->SetText(good.tableData.IsSupplies ? "" : Format("Lv.{0}", good.tableData.Level));
  rarityImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(good.tableData.Rarity));
  buyButton->SetInteractable(true);
  RefreshPrice();
}

void GuildUI_ShopInterface_Item::RefreshPrice() {
  // The gold can change before the slot has been given a good, when there is no row yet.
  if (row_) GuildModel::SetGuildGoldText(*priceText, row_->basePrice->count, priceTextColor_);
}

void GuildUI_ShopInterface_Item::Buy() {
  // The card itself also buys and stays clickable during a purchase, so the button's state is what
  // blocks a second one.
  if (!buyButton->Interactable()) return;
  // A copy, because the slot may show another good by the time the reply comes.
  const Article price = *row_->basePrice;
  if (ComUtil::GetSuppliesValue(static_cast<data::Variable>(price.id)) < price.count) {
    Debug::Log("货币数量不足!");
    return GuildModel::ShowTip(kTooPoorText);
  }
  Debug::Log("成功购买了物品,向服务器发送购买消息!");
  buyButton->SetInteractable(false);
  // The callback holds the price and the button instead of the slot: the supplies are still
  // deducted if the slot has gone, and the button is checked before use.
  GuildModel::SendGuildShopBuyItemEvent(row_->id, price.count, [price, button = buyButton](bool bought) {
    if (bought) ComUtil::ModifySupplies(price.id, -price.count);
    if (button) button->SetInteractable(true);
  });
}

void GuildUI_ShopInterface::OnAwake() {
  GuildModel::Event_GuildGoldChanged.Add(this, &GuildUI_ShopInterface::RefreshGold);
}

void GuildUI_ShopInterface::RefreshGold() { guildGoldText->SetText(std::to_string(GuildModel::GuildGold())); }

void GuildUI_ShopInterface::Show() {
  FadeIn();
  Pulse(guildGoldBGTrans, Tweens::Scale).OnComplete(Guarded(this, [this] {
    for (const auto& slot : shopItems) {
      // Slots without a good are inactive and get no highlight.
      if (slot->IsRunning()) Highlight(*slot->buyButton);
    }
  }));
  RefreshGold();
  const std::vector<GuildShopData>& goods = GuildModel::GuildShopDatas();
  for (size_t i = 0; i < shopItems.size(); ++i) {
    // With 6 slots and 4 goods, slots 4 and 5 are hidden; goods beyond the last slot are not
    // shown.
    i < goods.size() ? shopItems[i]->Show(goods[i]) : shopItems[i]->SetActive(false);
  }
}

void GuildLevelComponent::OnAwake() {
  GuildModel::Event_GuildLevelChanged.Add(this, &GuildLevelComponent::Show);
  guildLevelTipButton->onClick.Add(this, [] {
    UIMgr::ShowUI<DesPopupUICtrl>()->SetTileAndContent(L10Mgr::GetText(kLevelTipTitle), L10Mgr::GetText(kLevelTipText));
  });
}

void GuildLevelComponent::Show() {
  // The level is left as it was when there is no guild to read it from.
  if (GuildModel::HaveGuild()) leveltext->SetText(std::to_string(GuildModel::guildData->level));
}

void GuildLevelUPUICtrl::OnShow() {
  if (GuildModel::HaveGuild()) TextExpansion::SetText(view->levelText, kLevelText, GuildModel::guildData->level);
}

void GuildUI_DonateInterface_Item::Show() { donateConsumedText->SetActive(type == data::VariableDiamond); }

void GuildUI_DonateInterface_Item::PlayAnimation() {
  Highlight(*donateButton->GetComponent<Button>());
  Pulse(GetNode(), Tweens::ScaleY);
}

void GuildUI_DonateInterface::OnAwake() {
  // The event brings no level with it; both the tab and the window read it from GuildModel.
  GuildModel::Event_GuildLevelChanged.Add(this, [this] {
    Draw();
    UIMgr::ShowUI<GuildLevelUPUICtrl>();
  });
}

void GuildUI_DonateInterface::Show() {
  FadeIn([this] {
    // Waits for the fade to end, by which time Draw below has set up the cards.
    for (const auto& card : cards) card->PlayAnimation();
  });
  Draw();
}

void GuildUI_DonateInterface::Draw() {
  guildLevelComponent->Show();
  for (const auto& card : cards) card->Show();
}
