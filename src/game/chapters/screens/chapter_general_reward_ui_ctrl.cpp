/*
 * Shows the free and the purchasable rewards of a won chapter, prices the ticked ones and sends
 * the choice. OnCreate gathers the slots, and OnShow fills them from ChapterRewards and hides the
 * spare ones. A tap on a slot for sale raises its event, and RefreshPrice then sums the slots
 * afresh into needDiamond_. OnSureButtonClick checks that amount against the player's diamonds,
 * collects the ticked articles and requests the finish.
 */
#include "game/chapters/screens/chapter_general_reward_ui_ctrl.h"

#include "base/format.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/tasks/task_data.h"
#include "l10n/text_color_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ChapterRewardItemComponent)
REGISTER_COMPONENT(ChapterGeneralRewardView)
REGISTER_COMPONENT(ChapterGeneralRewardUICtrl)

namespace {

using Slots = std::vector<Handle<ChapterRewardItemComponent>>;

constexpr TextId kLevelText{201000004};
constexpr TextId kDiscountHintText{211000102};
constexpr TextId kSureButtonText{211000021};
/// The discounted price is given in so many parts of the full one.
constexpr int kFullRate = 10000;

// A rate of 8000 gives 80; a fraction is cut off, so 8550 gives 85.
int Percent(int rate) { return rate * 100 / kFullRate; }

/// One entry for each id, in the order of the slots.
std::vector<Article> TakenFrom(const Slots& slots) {
  OrderedMap<int, Article> taken;
  for (const auto& slot : slots) {
    if (!slot->IsTaken()) continue;
    const Article& reward = slot->Reward();
    // Slots with the same id are added up: ticked slots with 2 and 3 of one article give a single
    // entry of 5.
    taken[reward.id] = {reward.id, taken[reward.id].count + reward.count};
  }
  return taken.Values();
}

}  // namespace

void ChapterRewardItemComponent::OnAwake() {
  itemButton->onClick.Add(this, [this] {
    // The tick has to change before the event goes out, since RefreshPrice reads IsTaken while
    // handling it.
    Select(!beSelect_);
    Event_ItemBeSelect.Raise();
  });
}

void ChapterRewardItemComponent::Refresh(Article reward, bool isTask) {
  const auto row = TableDataMgr::GetSingleMapObjectTableData(reward.id);
  article_ = reward;
  price_ = row->salePrice;
  const bool forSale = type == ChapterRewardItemType::DiamondBuy;
  // Select doesn't raise the event, so whoever refreshes slots for sale must work out the price
  // afterwards, as OnShow does.
  Select(!forSale);
  countText->SetText(std::to_string(reward.count));
  countText->SetActive(!forSale);
  TextExpansion::SetText(nameText, TextId{row->name});
  TextExpansion::SetText(levelText, kLevelText, row->level);
  iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(row->id));
  gradeImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(row->rarity));
  taskFlagSceneObject->SetActive(isTask);
  if (forSale) TextColorMgr::RefreshText(diamondText, data::VariableDiamond, price_);
}

void ChapterRewardItemComponent::Select(bool selected) {
  beSelect_ = selected;
  selectSceneObject->SetActive(selected);
}

void ChapterGeneralRewardUICtrl::OnCreate() {
  // Inactive slots are included, or those switched off in the layout would never be filled.
  view->freeRewardItems =
      view->freeRewardGroundTran->GetComponentsInChildren<ChapterRewardItemComponent>(Inactive::Include);
  view->diamondBuyRewardItems =
      view->diamondBuyRewardGroundTran->GetComponentsInChildren<ChapterRewardItemComponent>(Inactive::Include);
  TextExpansion::SetText(view->sureButtonText, kSureButtonText);
  // The three buttons stand for the same confirmation; RefreshPrice decides which of them is
  // visible.
  for (const auto& button : {view->sureButton, view->buyButton, view->haveDisButton}) {
    button->onClick.Add(this, &ChapterGeneralRewardUICtrl::OnSureButtonClick);
  }
  for (const auto& slot : view->diamondBuyRewardItems) {
    slot->Event_ItemBeSelect.Add(this, &ChapterGeneralRewardUICtrl::RefreshPrice);
  }
  TextExpansion::SetText(view->discountHint, kDiscountHintText, ConstValue(GameConst::kChapterRewardDiscountCount),
                         Percent(ConstValue(GameConst::kChapterRewardDiscountRate)));
}

void ChapterGeneralRewardUICtrl::OnShow() {
  // The screen object may be shown again, and a flag left from the last time would block the
  // button.
  confirmed_ = false;
  view->diamondBar->Refresh();
  const auto level = ChapterModel::CurLevelRow();
  finishTaskList_.clear();
  for (const Ref<TaskData>& task : ChapterModel::FinishedTasks()) finishTaskList_.push_back(task->id);
  const std::vector<ChapterSettlementRewardItem> gifts = ChapterRewards::FreeList(*level);
  for (size_t i = 0; i < view->freeRewardItems.size(); ++i) {
    // Hiding a spare slot also takes it out of the choice, because IsTaken asks whether the node
    // is active. A tick left from an earlier showing therefore doesn't count.
    view->freeRewardItems[i]->SetActive(i < gifts.size());
    if (i < gifts.size()) view->freeRewardItems[i]->Refresh({gifts[i].id, gifts[i].count}, gifts[i].isTask);
  }
  const std::vector<int> goods = ChapterRewards::ShopList(*level);
  for (size_t i = 0; i < view->diamondBuyRewardItems.size(); ++i) {
    view->diamondBuyRewardItems[i]->SetActive(i < goods.size());
    if (i < goods.size()) view->diamondBuyRewardItems[i]->Refresh({goods[i], 1}, false);
  }
  RefreshPrice();
}

void ChapterGeneralRewardUICtrl::RefreshPrice() {
  int cost = 0;
  int ticked = 0;
  for (const auto& slot : view->diamondBuyRewardItems) {
    if (!slot->IsTaken()) continue;
    cost += slot->Price();
    ++ticked;
  }
  // Reaching the required number is enough, and what counts is ticked slots, not their price.
  const bool enough = ticked >= ConstValue(GameConst::kChapterRewardDiscountCount);
  const int buyDis = ConstValue(GameConst::kChapterRewardDiscountRate);
  const int rate = enough ? buyDis : kFullRate;
  // Multiplying first keeps the precision: 99 at a rate of 8000 gives 792000 / 10000, cut to 79.
  // The product has to fit an int, which at the full rate allows a cost of up to 214748.
  needDiamond_ = cost * rate / kFullRate;

  // With prices that aren't negative, exactly one button shows: confirm for nothing to pay, buy at
  // full price, or buy at a discount. A configured rate of 10000 or more counts as full price.
  view->sureButton->SetActive(cost == 0);
  view->buyButton->SetActive(cost > 0 && rate >= kFullRate);
  view->haveDisButton->SetActive(cost > 0 && rate < kFullRate);
  TextColorMgr::RefreshText(view->diamondCostText, data::VariableDiamond, needDiamond_);
  TextColorMgr::RefreshText(view->nonDisPriceText, data::VariableDiamond, cost);
  view->originalPriceText->SetText(std::to_string(cost));
  view->disCountText->SetText(Format("{0}%", Percent(rate)));
}

void ChapterGeneralRewardUICtrl::OnSureButtonClick() {
  // When the diamonds don't suffice, confirmed_ stays false, so the player can untick something
  // and try again.
  if (confirmed_ || !ComUtil::AreSuppliesSufficient(data::VariableDiamond, needDiamond_)) return;
  confirmed_ = true;
  const ChapterModel::RewardChoice choice{TakenFrom(view->freeRewardItems), TakenFrom(view->diamondBuyRewardItems),
                                          needDiamond_, finishTaskList_};
  ChapterRewards::ForgetLists();
  ChapterModel::ReqeustGeneralChapterFinish(choice);
}
