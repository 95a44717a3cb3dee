/*
 * Fills two windows from the current chapter's data: one lights the stars, waits a fixed time,
 * runs the caller's callback and hides itself; the other shows the prizes of a first pass until
 * its button opens the reward screen. Both read the chapter afresh at each showing and keep no
 * copy of it. Each prize cell decides by its own article whether grade and level belong on it.
 */
#include "game/chapters/screens/chapter_win_screens.h"

#include "base/format.h"
#include "framework/timer_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/supplies.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ChapterSettlementUICtrl)
REGISTER_COMPONENT(ChapterSettlementView)
REGISTER_COMPONENT(ChapterChallengeRewardView_RewardItem)
REGISTER_COMPONENT(ChapterFirstPassUICtrl)
REGISTER_COMPONENT(ChapterFirstPassView)

namespace {

constexpr float kSettlementSeconds = 3;
constexpr TextId kLevelText{201000004};
constexpr TextId kWinTitleText{211000002};
constexpr TextId kFirstPassText{211000005};
constexpr TextId kFirstPassButtonText{211000006};

}  // namespace

void ChapterSettlementUICtrl::OnCreate() { TextExpansion::SetText(view->winTitleText, kWinTitleText); }

void ChapterSettlementUICtrl::OnShow(Action callback) {
  RefreshUI();
  const auto leave = [this, callback] {
    // The callback runs first, while this window is still up.
    if (callback) callback();
    Hide();
  };
  TimerMgr::StartOneTimerWithSecond(kSettlementSeconds, Guarded(this, leave), /*compensation=*/true);
}

void ChapterSettlementUICtrl::RefreshUI() {
  const Ref<ChapterModel_Data> chapter = ChapterModel::CurChapterData();
  view->starSceneObjects->StarShowLogic(true, chapter->id);
  // Stars go by the number of entries, not by which tasks they are: two entries light the first
  // two and leave the third dark.
  const auto earned = std::ssize(chapter->taskProgress);
  view->star1Show->SetActive(earned > 0);
  view->star2Show->SetActive(earned > 1);
  view->star3Show->SetActive(earned > 2);
  view->win->SetActive(true);
}

void ChapterChallengeRewardView_RewardItem::Refresh(const Article& reward) {
  iconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(reward.id));
  countText->SetText(Format("x{0}", reward.count));
  // Grade and level come from a map object's table row, so a supply stops at icon and count.
  const bool isObject = !ComUtil::IsSupplies(reward.id);
  gradeImage->SetActive(isObject);
  levelText->SetActive(isObject);
  if (!isObject) return;
  const auto row = TableDataMgr::GetSingleMapObjectTableData(reward.id);
  gradeImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(row->rarity));
  TextExpansion::SetText(levelText, kLevelText, row->level);
}

void ChapterFirstPassUICtrl::OnCreate() {
  SetTexts();
  view->sureButton->onClick.Add(this, [this] {
    ChapterModel::ShowChapterRewardUI();
    Hide();
  });
}

void ChapterFirstPassUICtrl::SetTexts() {
  TextExpansion::SetText(view->contentText, kFirstPassText);
  TextExpansion::SetText(view->sureButtonText, kFirstPassButtonText);
}

void ChapterFirstPassUICtrl::OnShow() {
  SetTexts();
  const auto& rewards = ChapterModel::CurLevelRow()->firstPassReward;
  const Handle<ChapterChallengeRewardView_RewardItem>* items[] = {&view->rewardItem, &view->rewardItem2,
                                                                  &view->rewardItem3};
  // Places beyond the list are switched off, so no prize of an earlier showing stays: two rewards
  // hide the third place.
  for (size_t i = 0; i < std::size(items); ++i) {
    const bool used = i < rewards.size();
    (*items[i])->SetActive(used);
    if (used) (*items[i])->Refresh(rewards[i]);
  }
}
