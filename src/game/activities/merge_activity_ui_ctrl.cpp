/*
 * Draws the hatching activity's cards, each of which shows a task while phases remain and an offer
 * after the last one. The window binds the cards to the model's entries in order. A card redraws
 * itself when its entry's count changes, and sends claims and purchases through the model. Once
 * one is paid, the card tells the window, which refreshes all cards.
 */
#include "game/activities/merge_activity_ui_ctrl.h"

#include "framework/com_util/constants.h"
#include "game/animation/interface_animations.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/object_offsets.h"
#include "game/common/com_util/supplies.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MergeActivityItem)
REGISTER_COMPONENT(MergeActivityUICtrl)

namespace {

constexpr TextId kLimitText{223000107};
constexpr Color kPriceColor = Color::FromHex(0x8C5401);
constexpr int kLevelsPerHigherStar = 5;
constexpr float kShakeDelaySeconds = 0.24f;

void Offer(Button& button, bool possible) {
  button.SetInteractable(possible);
  button.GetImage()->SetSprite(SpriteAtlasUtil::LoadSprite(possible ? "button_green" : "button_gray"));
}

// Lights the first `count` stars and hides the rest, as the count falls by one per star. A count
// above the number of stars lights them all.
void ShowStars(const std::vector<Handle<Image>>& stars, int count) {
  for (const auto& star : stars) star->SetActive(count-- > 0);
}

}  // namespace

// A button is locked only if its request was really sent; otherwise no reply would come to redraw
// the card, and the button would stay dead. After payment, Draw sets it again through Offer.
void MergeActivityItem::OnAwake() {
  const Action paid = Guarded(this, [this] { Event_OnPaid.Raise(); });
  receiveButton->onClick.Add(this, [this, paid] {
    if (MergeActivityModel::RequestReward(*data_, paid)) receiveButton->SetInteractable(false);
  });
  buyButton->onClick.Add(this, [this, paid] {
    if (MergeActivityModel::RequestCommodity(*data_, paid)) buyButton->SetInteractable(false);
  });
  monsterButton->onClick.Add(this, [this] { ComUtil::ShowItemDetailUI(data_->CommodityId); });
}

void MergeActivityItem::Refresh(Ref<MergeActivityItemData> data) {
  // Cards are rebound after each payment, often to the same entry. Without this step the handler
  // would be added again each time.
  if (data_) data_->Event_OnCurrentCountChanged.RemoveAll(this);
  data_ = std::move(data);
  SetActive(static_cast<bool>(data_));
  if (!data_) return;
  data_->Event_OnCurrentCountChanged.Add(this, &MergeActivityItem::Draw);
  monster->SetData(ComUtil::GetMonsterSkeleton(data_->CommodityId));
  monster->Loop("idle");
  Draw();
}

void MergeActivityItem::Draw() {
  task->SetActive(!data_->CompletedTask());
  shop->SetActive(data_->CompletedTask());
  // DrawTask indexes the phase arrays with receivedPhase, which is past the end of needNum once
  // the task is complete. This choice keeps it within range.
  data_->CompletedTask() ? DrawGoods() : DrawTask();
}

void MergeActivityItem::DrawTask() {
  const MergeEggActivityTableData& row = *data_->TableData;
  const int target = row.needNum[data_->receivedPhase];
  taskRarity->SetSprite(SpriteAtlasUtil::GetObjectRarity(row.quality));
  TextExpansion::SetText(taskDescribe, row.text);
  // The lower bound of 1 avoids a division by zero. The clamp is needed because the count can pass
  // the target: 15 of 10 gives 1.5 and fills the bar at 1, while the text still reads "15/10".
  taskProgress->SetValue(Clamp01(static_cast<float>(data_->currentCount) / std::max(target, 1)));
  progressText->SetText(Format("{0}/{1}", data_->currentCount, target));
  taskReward->RefreshWithNoText(data_->RewardId);
  taskRewardCount->SetText(Format("x{0}", row.rewardNum[data_->receivedPhase]));
  Offer(*receiveButton, data_->CanReceive());
  canReceiveText->SetActive(data_->CanReceive());
  cannotReceiveText->SetActive(!data_->CanReceive());
}

void MergeActivityItem::DrawGoods() {
  const MergeEggActivityTableData& row = *data_->TableData;
  const ObjectInfo goods(data_->CommodityId);
  commodityRarity->SetSprite(SpriteAtlasUtil::GetObjectRarity(goods.Rarity));
  commodityDescribe->SetText(goods.Name);
  // Level 7 gives 7 / 5 = 1 higher star and 7 % 5 = 2 lower ones.
  ShowStars(higherStarts, goods.Level / kLevelsPerHigherStar);
  ShowStars(lowerStarts, goods.Level % kLevelsPerHigherStar);
  TextExpansion::SetText(limited, kLimitText, data_->GoodsLeft());
  count->SetText(Format("x{0}", row.number));
  orginalPrice->SetText(ToText(row.originalPrice));
  currentPrice->SetText(ToText(row.price));
  // Too few diamonds change only the colour of the price. The button depends on the stock alone,
  // and RequestCommodity checks the payment on a tap.
  const bool affordable = ComUtil::AreSuppliesSufficient(data::VariableDiamond, row.price);
  currentPrice->SetColor(affordable ? kPriceColor : ComUtil::InsufficientSuppliesColor);

  const bool inStock = data_->GoodsLeft() > 0;
  Offer(*buyButton, inStock);
  price->SetActive(inStock);
  connotBuyText->SetActive(!inStock);
}

void MergeActivityItem::PlayShowAnimation() {
  for (Node* part :
       {&taskRarity->GetNode(), &commodityRarity->GetNode(), &receiveButton->GetNode(), &buyButton->GetNode()}) {
    // Resets the scale first, so that the shake starts from full size whatever an earlier
    // animation left behind.
    part->SetLocalScale(1);
    AnimMgr::PlayButtonShakeAnimation(part);
  }
}

void MergeActivityUICtrl::OnCreate() {
  for (const auto& card : itemList) card->Event_OnPaid.Add(this, &MergeActivityUICtrl::RefreshCards);
}

void MergeActivityUICtrl::OnShow() {
  RefreshCards();
  Tweens::Delay(kShakeDelaySeconds, Guarded(this, [this] {
                  for (const auto& card : itemList) card->PlayShowAnimation();
                }));
}

void MergeActivityUICtrl::RefreshCards() {
  const auto& entries = MergeActivityModel::ActivityDatas();
  // Cards beyond the last entry get null and hide themselves.
  for (size_t card = 0; card < itemList.size(); ++card)
    itemList[card]->Refresh(card < entries.size() ? entries[card] : nullptr);
}
