#include "game/chapters/screens/chapter_win_screens.h"

#include "base/format.h"
#include "framework/timer_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/supplies.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ChapterSettlementUICtrl)
REGISTER_COMPONENT(ChapterChallengeRewardView_RewardItem)
REGISTER_COMPONENT(ChapterFirstPassUICtrl)

namespace {

constexpr float kSettlementSeconds = 3;
constexpr TextId kLevelText{201000004};

}  // namespace

void ChapterSettlementUICtrl::OnShow(Action callback) {
  const Ref<ChapterModel_Data> chapter = ChapterModel::CurChapterData();
  stars->Show(true, chapter->id, std::ssize(chapter->taskProgress));
  const auto leave = [this, callback] {
    if (callback) callback();
    Hide();
  };
  TimerMgr::StartOneTimerWithSecond(kSettlementSeconds, Guarded(this, leave), /*compensation=*/true);
}

void ChapterChallengeRewardView_RewardItem::Refresh(const Article& reward) {
  iconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(reward.id));
  countText->SetText(Format("x{0}", reward.count));
  const bool isObject = !ComUtil::IsSupplies(reward.id);
  gradeImage->SetActive(isObject);
  levelText->SetActive(isObject);
  if (!isObject) return;
  const auto row = TableDataMgr::GetSingleMapObjectTableData(reward.id);
  gradeImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(row->rarity));
  TextExpansion::SetText(levelText, kLevelText, row->level);
}

void ChapterFirstPassUICtrl::OnCreate() {
  sureButton->onClick.Add(this, [this] {
    ChapterModel::ShowChapterRewardUI();
    Hide();
  });
}

void ChapterFirstPassUICtrl::OnShow() {
  const auto level = ChapterModel::CurLevelRow();
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    const bool used = i < level->firstPassReward.size();
    rewardItems[i]->SetActive(used);
    if (used) rewardItems[i]->Refresh(level->firstPassReward[i]);
  }
}
