/*
 * Shows the current chapter level's goal with its icon, name and progress, and pops the panel up
 * for a few seconds on request. RefreshUI redraws on each chapter state change, while Init resets
 * the panel and its animation.
 */
#include "game/tasks/chapter_task_track_component.h"

#include "engine/tween/tween.h"
#include "framework/sprite_util.h"
#include "framework/timer_mgr.h"
#include "game/chapters/chapter_model.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ChapterTaskTrackComponent)

namespace {

constexpr Vec2 kIconSize{80};
constexpr float kTweenSeconds = 0.2f;
constexpr float kShownSeconds = 3;

}  // namespace

void ChapterTaskTrackComponent::OnAwake() {
  ChapterModel::Event_ChapterStateChange.Add(this, &ChapterTaskTrackComponent::RefreshUI);
}

void ChapterTaskTrackComponent::Init() {
  // Stop the tween and the timer before resetting the flag. Neither will reach its hide step any
  // more, and a flag left true would block every later tip.
  Tweens::Kill(taskAreaTrans);
  TimerMgr::CloseIfOpen(hideTimer_);
  taskAreaTrans->SetLocalScale(0);
  isPlayAnimation_ = false;
  RefreshUI();
}

void ChapterTaskTrackComponent::RefreshUI() {
  const Ref<ChapterModel_Data> chapter = ChapterModel::CurChapterData();
  if (!chapter) return;
  const auto level = ChapterModel::CurLevelRow();
  const auto goal = TableDataMgr::TryGetSingleMapObjectTableData(level->finishCondition);
  if (!goal) return;  // A fight level has none.
  ImageExpand::SetSpriteWithSize(*targetImage, SpriteAtlasUtil::GetMapObjectSprite(goal->id), kIconSize);
  TextExpansion::SetText(nameText, goal->name);
  sliderText->SetText(Format("{0}/{1}", chapter->progress, level->needCount));
  // The lower bound of 1 avoids a division by zero when the needed count is 0.
  const float share = static_cast<float>(chapter->progress) / std::max(level->needCount, 1);
  Tweens::Property(sliderValue, &Image::FillAmount, &Image::SetFillAmount, share, kTweenSeconds);
}

void ChapterTaskTrackComponent::PlayTaskTipAnimation() {
  // A request during a running tip is dropped; it neither restarts nor prolongs it.
  if (std::exchange(isPlayAnimation_, true)) return;
  const Action hide = Guarded(this, [this] {
    taskAreaTrans->SetActive(false);
    isPlayAnimation_ = false;
  });
  taskAreaTrans->SetActive(true);
  taskAreaTrans->SetLocalScale(0);
  Tweens::Scale(taskAreaTrans, 1.f, kTweenSeconds).OnComplete(Guarded(this, [this, hide] {
    // The id is kept so that Init can close the timer.
    hideTimer_ = TimerMgr::StartOneTimerWithSecond(kShownSeconds, hide, /*compensation=*/true);
  }));
}
