/*
 * Fills the window with two month-card panels, and a store cell that draws its entry either as a
 * month card or as a pack. The window redraws both panels when it is shown and whenever purchase
 * data refreshes while it is open. The panels look up their entry in ShopModel's diamond list,
 * while the cell draws the entry handed to SetData. Both ask MonthCardModel whether a card is held
 * and send purchases through ShopModel. In the cell, only the countdown is polled on update.
 */
#include "game/shop/month_card_ui_ctrl.h"

#include "base/format.h"
#include "framework/sprite_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/purchase/month_card_model.h"
#include "game/animation/interface_animations.h"
#include "game/hud/tips.h"
#include "game/shop/shop_cells.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "l10n/time_texts.h"
#include "tables/rows/purchases.h"
#include "ui/sprite_atlas_util.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(MonthCardSubUI)
REGISTER_COMPONENT(MonthCardUICtrl)
REGISTER_COMPONENT(MonthlyCardStoreItemView)
REGISTER_COMPONENT(MonthlyCardStoreItem)

namespace {

constexpr TextId kTitle{220000032};
constexpr TextId kPanelTitle{220000034};
constexpr TextId kDaysLeft{220000015};
constexpr TextId kSuperDescription{220000017};
constexpr TextId kNormalDescription{220000018};
constexpr TextId kSuperDaily{220000022};
constexpr TextId kNormalDaily{220000033};
// Two hundred above the friend screen's ids, which the store cell once shared with it.
constexpr TextId kCardDaysLeft{204000212};
constexpr TextId kPurchasesLeft{204000207};
constexpr TextId kPackPrice{204000010};
constexpr TextId kPackSoldOut{204000222};
constexpr Vec2 kPackSize{220, 190};

constexpr int kHelpEvent = 2802;
constexpr int kCloseEvent = 11816;
constexpr int kDaySeconds = 24 * 60 * 60;
constexpr float kHelpWidth = 500;
constexpr Vec3 kHelpOffset{0.5f, 1.2f, 0};
/// In the diamond store the super card comes first.
constexpr size_t kSuperEntry = 0;
constexpr size_t kNormalEntry = 1;

// Counts just the first daily reward and ignores later ones; a row without rewards gives 0.
int FirstDailyReward(const PurchaseTableData& row) {
  return row.dailyReward.empty() ? 0 : row.dailyReward.front().count;
}

}  // namespace

void MonthCardSubUI::OnAwake() {
  buyButton->onClick.Add(this, [this] {
    if (data_) ShopModel::BuyGiftPackStoreObject(data_);
  });
  // The help button is optional, and ShowHelp relies on it to place the bubble, so the handler is
  // added only where the button exists.
  if (helpButton) helpButton->onClick.Add(this, &MonthCardSubUI::ShowHelp);
}

void MonthCardSubUI::Init(int cardType) {
  const bool super = cardType == config::MonthCardTypeSuper;
  const auto& cards = ShopModel::DiamondList();
  const size_t entry = super ? kSuperEntry : kNormalEntry;
  // The size test comes first so that a short list is never indexed past its end. On a mismatch
  // the panel keeps whatever it showed before.
  if (entry >= cards.size() || cards[entry]->type != GiftPackType::MonthlyCard) return;
  data_ = cards[entry];
  const PurchaseTableData& row = *data_->data;
  if (super) AnimMgr::PlayStreamerAnimation(lightingImage, -100, 100, 0.5f, 3);
  const auto type = super ? config::MonthCardTypeSuper : config::MonthCardTypeNormal;
  // Division drops the part day: 90000 seconds left gives 1, and anything under 86400 gives 0.
  const int days = static_cast<int>(MonthCardModel::GetRemainingSeconds(type) / kDaySeconds);
  // Kept in a field because ShowHelp shows the same text later, so Init has to run before the
  // bubble has anything to say.
  des_ = L10Mgr::GetText(super ? kSuperDaily : kNormalDaily,
                         std::to_string(FirstDailyReward(row)) + "<sprite name=classfication_6>");
  const bool held = super ? MonthCardModel::HasSuperCard() : MonthCardModel::HasNormalCard();
  // The days left and the buy button exclude each other, so a held card cannot be bought again
  // from this panel.
  remainingTimeText->SetActive(held);
  buyButton->SetActive(!held);
  if (held) TextExpansion::SetText(remainingTimeText, kDaysLeft, " " + std::to_string(days));
  TextExpansion::SetText(desText, super ? kSuperDescription : kNormalDescription);
  TextExpansion::SetText(titleDesText, kPanelTitle);
  diamondCountText->SetText(std::to_string(row.diamondCount));
  TextExpansion::SetText(buyButtonCostText, row.priceText);
  item->ShowIn(*kDScrollView, des_);
}

void MonthCardSubUI::ShowHelp() {
  GameAnalysisMgr::GameAnalysisMethod(kHelpEvent);
  // Borrowed on the first press and reused afterwards. That is why automatic recycling is turned
  // off below: the window must stay with this panel after it hides.
  if (!messageDialogueWindow_) messageDialogueWindow_ = PoolMgr_MessageDialogueWindow.GetDialogueWindow();
  messageDialogueWindow_->autoHide = true;
  messageDialogueWindow_->InitLeftAndRight(helpButton->GetNode().Position() + kHelpOffset, 1, des_, kHelpWidth,
                                           /*autoHideRecycle=*/false);
}

void MonthlyCardStoreItem::OnAwake() {
  // The handlers read entry_ at the moment of the press, so adding them once is enough even when
  // SetData later changes the entry.
  view->buyButton->onClick.Add(this, [this] {
    if (entry_) ShopModel::BuyGiftPackStoreObject(entry_);
  });
  view->receiveButton->onClick.Add(this, [this] {
    if (entry_ && entry_->type == GiftPackType::MonthlyCard) AnimMgr::ShowThirdLevelTip("领取了");
  });
  view->infoButton->onClick.Add(this, [this] {
    if (!entry_) return;
    // The open or closed state lives on the entry, not the cell, so SetData can restore it when
    // the entry is drawn again.
    entry_->showInformation = !entry_->showInformation;
    view->information->SetActive(entry_->showInformation);
  });
}

// The entry must not be null, since its type is read at once to choose the face.
void MonthlyCardStoreItem::SetData(Ref<GiftPackStoreData> entry) {
  entry_ = std::move(entry);
  const bool card = entry_->type == GiftPackType::MonthlyCard;
  view->monthlyCard->SetActive(card);
  view->other->SetActive(!card);
  view->information->SetActive(card && entry_->showInformation);
  card ? DrawMonthCard() : DrawPack();
}

// Needs the entry's table row, whereas DrawPack copes without one. The super card is recognised by
// gear 2 here, not by its place in a list as in MonthCardSubUI::Init.
void MonthlyCardStoreItem::DrawMonthCard() {
  const PurchaseTableData& row = *entry_->data;
  const bool super = entry_->gear == 2;
  const auto type = super ? config::MonthCardTypeSuper : config::MonthCardTypeNormal;
  const bool held = super ? MonthCardModel::HasSuperCard() : MonthCardModel::HasNormalCard();
  view->cardImage->SetSprite(SpriteAtlasUtil::LoadSprite(
      held ? "shop_ui_diamond_icon" : (super ? "icon_super_moon_card" : "icon_moon_card"), "Shop"));
  view->receivedText->SetActive(held);
  view->daysText->SetActive(held);
  view->receivedText->SetText("Already received");
  if (held) {
    TextExpansion::SetText(view->daysText, kCardDaysLeft,
                           static_cast<int>(MonthCardModel::GetRemainingSeconds(type) / kDaySeconds));
  }
  // The two lines use different fields: with diamondCount 100, continueDays 30 and a first daily
  // reward of 90, they read "3000" and "90 gems x 30 days".
  view->worthText->SetText(Format("{0}", row.diamondCount * row.continueDays));
  view->dailyText->SetText(Format("{0} gems x {1} days", FirstDailyReward(row), row.continueDays));
  view->buyButton->SetActive(!held);
  view->receiveButton->SetActive(held);
  // A price text of 0 means the row has none, and the general price text is used.
  TextExpansion::SetText(view->priceText, row.priceText != 0 ? row.priceText : kPackPrice);
}

void MonthlyCardStoreItem::DrawPack() {
  const bool blindBox = entry_->type == GiftPackType::DiamondBlindBox;
  // Blind boxes use the last two digits of their index, so 1203 loads shop_diamond_3. Other packs
  // with a row use the number of their type, so renumbering GiftPackType would change which
  // sprites load.
  const std::string picture =
      blindBox ? Format("shop_diamond_{0}", entry_->index % 100)
      : entry_->type == GiftPackType::OneTimeGiftBag
          ? std::string("gift_package2")
          : (entry_->data ? Format("gift_{0}", static_cast<int>(entry_->type)) : std::string("gift_package"));
  ImageExpand::SetSpriteWithSize(*view->packImage, SpriteAtlasUtil::LoadSprite(picture, "Shop"), kPackSize);
  TextExpansion::SetText(view->nameText, GiftPackNameText(entry_->type));
  const int limit = entry_->data ? entry_->data->limitBuyCount : 0;
  // Clamped at zero: a limit of 3 with 1 bought shows 2, and with 5 bought shows 0. Without a row
  // the limit counts as 0.
  TextExpansion::SetText(view->leftText, kPurchasesLeft, std::max(0, limit - entry_->buyCount));
  const bool soldOut = entry_->IsSoldOut();
  view->soldOutMark->SetActive(soldOut);
  TextExpansion::SetText(view->soldOutText, kPackSoldOut);
  // A blind box shows no buy button here, even when it is not sold out.
  view->buyButton->SetActive(!soldOut && !blindBox);
  view->receiveButton->SetActive(false);
  if (entry_->data)
    TextExpansion::SetText(view->priceText, entry_->data->priceText != 0 ? entry_->data->priceText : kPackPrice);
}

// Checked on each update so that the countdown disappears once its timer closes, without a new
// SetData. A timer id of 0 means no timer, and is ruled out before the status is asked for.
void MonthlyCardStoreItem::OnUpdate() {
  const bool running =
      entry_ && entry_->remainTimer != 0 && TimerMgr::GetTimerStatus(entry_->remainTimer) != TimerStatus::Closed;
  view->timeText->SetActive(running);
  if (running)
    view->timeText->SetText(ComUtil::ConverTimestampToCountdown(TimerMgr::GetRemainTimeToSecond(entry_->remainTimer)));
}

void MonthCardUICtrl::OnCreate() {
  TextExpansion::SetText(titleText, kTitle);
  closeButton->onClick.Add(this, &MonthCardUICtrl::Close);
  // The listener stays while the window is closed, hence the check. A refresh skipped then is not
  // lost, because OnShow draws everything again.
  ShopModel::Event_RefreshPurchaseData.Add(this, [this] {
    if (UIMgr::IsOpen<MonthCardUICtrl>()) Refresh();
  });
}

void MonthCardUICtrl::OnShow() {
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Appear);
  Refresh();
}

void MonthCardUICtrl::Refresh() {
  normolCard->Init(config::MonthCardTypeNormal);
  superCard->Init(config::MonthCardTypeSuper);
}

void MonthCardUICtrl::Close() {
  GameAnalysisMgr::GameAnalysisMethod(kCloseEvent);
  // Hide waits for the animation to finish; called at once, it would take the panel away before
  // the animation could be seen.
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] { Hide(); }));
}
