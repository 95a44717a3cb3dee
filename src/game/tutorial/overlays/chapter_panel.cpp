/*
 * Runs the panel of a training fight: a card that has to stay open for a few seconds, and then a
 * list of tasks ticked off one at a time. Refresh fills the card and the rows and restarts the
 * countdown, OnUpdate runs it down and unlocks the button, and OnTry puts the card away and brings
 * in the first row. RefreshTask then lights one row and slides in the next. Refresh has to come
 * first, because the reports and the steps of the first fight go by the chapterId_ it stores. The
 * running motions are kept in members so that Close can stop them.
 */
#include "game/tutorial/overlays/chapter_panel.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "engine/tween/widget_tweens.h"
#include "game/animation/map_transitions.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/atlas_def.h"
#include "game/hud/hud_util.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(ChapterGuide_Task)
REGISTER_COMPONENT(NoviceGuideUI_Chapter)

namespace {

constexpr TextId kTryText{226000033};
/// Each fight has a hundred texts from here on: its title, and then its two captions.
constexpr TextId kCardTexts{227000001};
constexpr float kReadingSeconds = 5;
constexpr float kParkedX = -500;
constexpr float kListX = 166;
constexpr float kSparkleDelay = 0.1f;
/// The task panel holds a row of this height for each of the fight's tasks, and a margin.
constexpr float kTaskRowHeight = 48;
constexpr float kTaskPanelMargin = 20;

// The first fight has two more steps, which point at the card and at the ground.
constexpr int kFirstChapter = 1001;
constexpr int kPanelStep = 15000;

/// The first and the last analytics event of each fight.
const std::map<int, std::pair<int, int>> kEvents = {
    {1001, {10012, 10015}}, {1002, {10017, 10021}}, {1003, {10023, 10026}},
    {1004, {10028, 10031}}, {1005, {10033, 10037}},
};

Ref<Sprite> GuideSprite(std::string_view name) { return SpriteAtlasUtil::LoadSprite(name, AtlasDef::NoviceGuide); }

void SetFirstChapterStep(int step) {
  NoviceGuideSystem::GetSection(NoviceGuideSection::ChapteGuide_1001)->currentIndex = step;
}

}  // namespace

void ChapterGuide_Task::Show(const TutorialLevelTaskTableData& task) {
  star->SetSprite(GuideSprite("star_bleak"));
  TextExpansion::SetText(describe, task.describe);
}

void ChapterGuide_Task::Park() { GetRect().SetAnchoredPosition({kParkedX, GetRect().AnchoredPosition().y}); }

// Activates the row itself, since Refresh fills the rows without switching them on. Until the
// delay is over the row waits parked and transparent.
Tween ChapterGuide_Task::Enter(float delay) {
  const Handle<CanvasGroup> group = GetComponent<CanvasGroup>();
  SetActive(true);
  Park();
  group->SetAlpha(0);
  return Sequence()
      .Append(Tweens::AnchoredMoveX(GetNode(), kListX, 0.4f).SetEase(Ease::InOutBack))
      .Join(Tweens::Fade(group, 1, 0.4f))
      .SetDelay(delay);
}

Tween ChapterGuide_Task::Complete() {
  star->SetSprite(GuideSprite("star_bright"));
  star->GetNode().SetLocalScale(0);
  // The sparkle starts 0.1 s into the 0.2 s growth, while the star is still swelling.
  return Sequence()
      .Append(Tweens::Scale(star->GetNode(), 1, 0.2f).SetEase(Ease::OutBounce))
      .InsertCallback(kSparkleDelay, Guarded(this, [this] { VFXMgr::PlayJinbixing(star->GetNode()); }));
}

void NoviceGuideUI_Chapter::OnAwake() {
  tryButton->onClick.Add(this, &NoviceGuideUI_Chapter::OnTry);
  // Reopens the card to be read again; first_ is false once the fight has begun, so OnTry then
  // merely closes it.
  helpButton->onClick.Add(this, [this] { TransformExpansion::PlayUIAnimation(content, UIAnimationEnum::Appear); });
  TransformExpansion::SetUIAnimation(content, mask);
}

void NoviceGuideUI_Chapter::Refresh(int chapterId, const Tasks& tasks) {
  chapterId_ = chapterId;
  // Fight 1003 gives 3 * 100, so its title is 227000301 and its captions are 227000302 and
  // 227000303.
  TextId text = kCardTexts + chapterId % 1000 * 100;
  for (const Handle<Label>& label : {titleText, subtitle_1, subtitle_2}) TextExpansion::SetText(label, text++);
  subcontent_1->SetSprite(GuideSprite(Format("chapter_{0}_1", chapterId)));
  subcontent_2->SetSprite(GuideSprite(Format("chapter_{0}_2", chapterId)));
  mask->SetActive(true);
  content->SetActive(true);
  task->SetAlpha(0);
  task->GetNode().SetLocalScale({0.4f, 1, 1});
  // Tasks beyond the rows of the layout are not shown, so they must not add height. Three visible
  // tasks give 20 + 48 * 3 = 164.
  const auto rows = static_cast<float>(std::min(tasks.size(), taskList.size()));
  task->GetRect().SetSize({task->GetRect().Size().x, kTaskPanelMargin + kTaskRowHeight * rows});
  for (std::size_t i = 0; i < taskList.size(); ++i) {
    taskList[i]->Park();
    i < tasks.size() ? taskList[i]->Show(*tasks[i]) : taskList[i]->SetActive(false);
  }
  first_ = true;
  canClick_ = false;
  enableTimer_ = kReadingSeconds;
  Report(0);
}

void NoviceGuideUI_Chapter::OnUpdate() {
  // Idle before the first Refresh, after the card is dismissed, and once the button is unlocked.
  if (canClick_ || !first_) return;
  // The card is read once the clouds that bring the fight have parted.
  if (!AnimMgr::CloudsOnScreen()) enableTimer_ -= Time::Delta();
  canClick_ = enableTimer_ <= 0;
  const std::string caption = L10Mgr::GetText(kTryText);
  // The cast drops the fraction, so 4.2 s left reads (4) and the last second reads (0). The frame
  // that unlocks the button also sets the plain caption, as later frames return early.
  tryText->SetText(canClick_ ? caption : Format("{0}({1})", caption, static_cast<int>(enableTimer_)));
  tryButton->GetImage()->SetSprite(SpriteAtlasUtil::LoadSprite(canClick_ ? "button_green" : "button_grey"));
}

void NoviceGuideUI_Chapter::OnTry() {
  if (!canClick_) return;
  content->SetActive(false);
  mask->SetActive(false);
  // Only the first dismissal after a Refresh reports the start and brings in the list.
  if (!std::exchange(first_, false)) return;
  Report(1);
  backgroundEnter_ = Sequence()
                         .AppendInterval(0.267f)
                         .Append(Tweens::Fade(task, 1, 0.067f))
                         .Join(Tweens::ScaleX(task->GetNode(), 1, 0.067f))
                         .Append(Tweens::ScaleX(task->GetNode(), 1.02f, 0.2f))
                         .Append(Tweens::ScaleX(task->GetNode(), 1, 0.233f));
  taskRefresh_ = taskList.front()->Enter(0.2f);
  // A row whose next step is 0 has no further hint to show.
  if (Row().nextStepId == 0) return;
  NoviceGuideSystem::ShowTheGuide(Row().nextStepId);
  SetFirstChapterStep(Row().nextStepId);
}

// For fight 1002, (0, 1) reports 10019, lights row 0 and slides in row 1; (2, 2) reports 10021 and
// brings in nothing.
void NoviceGuideUI_Chapter::RefreshTask(int oldIndex, int newIndex) {
  Report(2 + oldIndex);
  if (oldIndex < std::ssize(taskList)) taskCompleted_ = taskList[oldIndex]->Complete();
  if (chapterId_ == kFirstChapter) {
    // The first task swaps hint 15010 for 15020; a later one closes 15020 and sets the step back
    // to 15000.
    const bool selected = oldIndex == 0;
    NoviceGuideSystem::CloseTheGuide(selected ? NoviceGuideMgr::ChapterGuide_15010
                                              : NoviceGuideMgr::ChapterGuide_15020);
    if (selected) NoviceGuideSystem::ShowTheGuide(NoviceGuideMgr::ChapterGuide_15020);
    SetFirstChapterStep(selected ? NoviceGuideMgr::ChapterGuide_15020 : kPanelStep);
  }
  if (oldIndex < newIndex && newIndex < std::ssize(taskList)) taskRefresh_ = taskList[newIndex]->Enter(0);
}

void NoviceGuideUI_Chapter::Close() {
  NoviceGuideUI::Close();
  for (const Tween& tween : {backgroundEnter_, taskRefresh_, taskCompleted_}) tween.Kill();
  // Stops the countdown and makes OnTry ignore presses until the next Refresh.
  first_ = canClick_ = false;
}

void NoviceGuideUI_Chapter::Report(int stage) const {
  const auto events = kEvents.find(chapterId_);
  if (events == kEvents.end()) return;
  const auto [first, last] = events->second;
  // Stages past the fight's last event are dropped, or they would run into the next fight's
  // numbers: 1001 at stage 5 would give 10017, the first of 1002.
  if (first + stage <= last) Hud::ReportWithLevel(first + stage);
}
