/*
 * Drives the season map: its islands, the bubble with a chapter's task, and the popup of the score
 * chapter. OnCreate assigns the chapters to the islands and OnShow refreshes them. A click on an
 * island with a task sets the selected chapter in ChapterModel, whose change event reaches the
 * islands; the one that matches reports to the main controller, which opens the bubble, the task
 * screen or the score chapter's popup. Chapter id 0 means no chapter throughout and closes the
 * bubble. The handlers that open or leave something first check that the map is not being dragged.
 */
#include "game/seasons/glory_activity_main_ui_ctrl.h"

#include "base/debug.h"
#include "engine/tween/widget_tweens.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/glory_chapters.h"
#include "game/map/input/ui_gesture.h"
#include "game/seasons/glory_activity_lottery_ui_ctrl.h"
#include "game/seasons/glory_activity_model.h"
#include "game/seasons/glory_activity_reward_ui_ctrl.h"
#include "game/seasons/glory_activity_task_ui_ctrl.h"
#include "game/seasons/season_widgets.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(GloryInfoComponent)
REGISTER_COMPONENT(GloryActivityMain_IsLandItem)
REGISTER_COMPONENT(GloryActivityChapterDetailComponent)
REGISTER_COMPONENT(GloryActivityMainView)
REGISTER_COMPONENT(GloryActivityMainUICtrl)
REGISTER_COMPONENT(GloryActivityIntegralChapterDetailView)
REGISTER_COMPONENT(GloryActivityIntegralChapterDetailUICtrl)

namespace Model = GloryActivityModel;

namespace {

constexpr TextId kExploreText{224000110};  // the task screen's; the connection dialogs own 224000010
constexpr TextId kScoreChapterTitle{224000031};
constexpr TextId kScoreChapterDescription{224000032};
constexpr TextId kNoTaskToast{201000076};
constexpr Vec2 kBubbleIconSize{80, 80};
constexpr float kBubbleStartScale = 0.4f;
// Used twice: as the diamond price shown in the score chapter's popup and as the amount sent along
// when a chapter is entered from the bubble.
constexpr int kScoreChapterPrice = 1;

// A chapter without a row in the level table gives an empty name, so its island stays unlabelled
// and nothing is dereferenced.
std::string LevelName(int chapterId) {
  const auto row = TableDataMgr::TryGetSingleLevelTableData(chapterId);
  return row ? L10Mgr::GetText(row->name) : std::string();
}

// Returns 0 when the season has no score chapter. That is also the id that closes the bubble, so
// callers have to tell the two apart.
int IntegralChapterId() {
  const auto chapter = ChapterModel::GloryActivityIntegralChapterData();
  return chapter ? chapter->id : 0;
}

}  // namespace

void GloryInfoComponent::OnAwake() {
  Model::Event_GloryActivityLevelChanged.Add(this, &GloryInfoComponent::EventGloryActivityLevelChangedHandler);
  Model::Event_GloryActivityIntegralChanged.Add(this, &GloryInfoComponent::EventGloryActivityIntegralChangedHandler);
}

// Borrows the level handler, so the panel is right at its first show even if the level has not
// changed since.
void GloryInfoComponent::Show() { EventGloryActivityLevelChangedHandler(); }

void GloryInfoComponent::EventGloryActivityLevelChangedHandler() {
  leveltext->SetText(Format("LV.{0}", Model::Level()));
}

void GloryActivityMain_IsLandItem::OnAwake() {
  // Fetched by hand because BINDINGS does not list it; the click events pass it on, and the bubble
  // is attached to it.
  rectTransform = GetComponent<RectTransform>();
  ChapterModel::Event_ExitChapter.Add(this, &GloryActivityMain_IsLandItem::RefreshUI);
  // The selection event carries no island, so each one hears it and compares the index with its
  // own id.
  ChapterModel::Event_GloryActivitySelectedChapterIndexChanged.Add(
      this, &GloryActivityMain_IsLandItem::EventGloryActivitySelectedChapterIndexChanged);
  itemButton->onClick.Add(this, &GloryActivityMain_IsLandItem::OnItemButtonClick);
}

// Must come before RefreshUI, which depends on the kind and the id set here. An id missing from
// the chapter dictionary is logged and gets no name, but it is stored all the same; RefreshUI
// checks the dictionary again and then treats the island as having no task.
void GloryActivityMain_IsLandItem::Init(bool isIntegral, int id) {
  isIntegralChapter = isIntegral;
  chapterId = id;
  if (isIntegralChapter) {
    // The score chapter has no task state, so the parent of the three markers goes and takes them
    // all with it.
    finish->Parent()->SetActive(false);
    itemButton->SetActive(true);
    desText->SetText(LevelName(chapterId));
    return;
  }
  if (!ChapterModel::GloryActivityChapterDict().contains(chapterId))
    return Debug::LogE("致命异常 : 给予的关卡ID不存在于 关卡字典", TAG);
  desText->SetText(LevelName(chapterId));
}

// Derives the markers from the task record. An unfinished monthly task shows taskTip and moonCard,
// an unfinished ordinary one taskTip alone, and a claimable one finish alone. With a received
// reward, no record or an unknown chapter, the whole holder is hidden.
void GloryActivityMain_IsLandItem::RefreshUI() {
  // Returns before haveTask is touched, so a score island keeps its initial true and its clicks
  // lead to the selection.
  if (isIntegralChapter) return;
  const Ref<GloryActivityTaskData> record = Model::TaskDataDict().ValueOr(chapterId);
  haveTask =
      record && ChapterModel::GloryActivityChapterDict().contains(chapterId) && record->State() != TaskState::Received;
  finish->Parent()->SetActive(haveTask);
  if (!haveTask) return;
  const TaskState state = record->State();
  finish->SetActive(state == TaskState::CanRecieve);
  taskTip->SetActive(state == TaskState::UnFinish);
  moonCard->SetActive(state == TaskState::UnFinish && record->isMonthTask);
}

// With a task, the click does not open anything itself: it sets the selected index, and the change
// event brings the answer back. Without one, it shows a toast and raises 0, which closes a bubble
// left open over another island.
void GloryActivityMain_IsLandItem::OnItemButtonClick() {
  if (haveTask) return ChapterModel::SetGloryActivitySelectedIndex(chapterId);
  SeasonWidgets::ShowToast(kNoTaskToast);
  Event_GloryActivityLandItemClicked.Raise(0, rectTransform);
}

void GloryActivityMain_IsLandItem::EventGloryActivitySelectedChapterIndexChanged() {
  if (ChapterModel::GloryActivitySelectedIndex() == chapterId)
    Event_GloryActivityLandItemClicked.Raise(chapterId, rectTransform);
}

void GloryActivityChapterDetailComponent::OnAwake() {
  exploreButton->onClick.Add(this, &GloryActivityChapterDetailComponent::OnExploreButtonClick);
  TextExpansion::SetText(exploreButtonText, kExploreText);
}

// Opens the bubble on an island, or moves it there from another. The entrance is rebuilt from its
// start values at each call, so it may be called while the bubble is still opening.
void GloryActivityChapterDetailComponent::Show(int id, const Handle<RectTransform>& island) {
  const Handle<Node> node = &GetNode();
  // The bubble wakes at its first show, after this.
  if (!canvasGroup) canvasGroup = GetNode().GetOrAddComponent<CanvasGroup>();
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
  // Stops what an earlier showing left running. Without this, two sequences would pull at the same
  // scale and alpha.
  Tweens::Kill(node);
  Tweens::Kill(canvasGroup);
  canvasGroup->SetAlpha(0);
  node->SetLocalScale(Vec3{kBubbleStartScale});
  // Squashes and stretches its way to full size, tall at 0.98 by 1.18, wide at 1.04 by 0.93, tall
  // again, then 1, in about half a second.
  Sequence()
      .Append(Tweens::Scale(node, Vec3{0.98f, 1.18f, 1}, 0.1998f))
      .Join(Tweens::Fade(canvasGroup, 1, 0.1998f))
      .Append(Tweens::Scale(node, Vec3{1.04f, 0.93f, 1}, 0.0999f))
      .Append(Tweens::Scale(node, Vec3{0.97f, 1.05f, 1}, 0.1332f))
      .Append(Tweens::Scale(node, 1, 0.0666f))
      .SetTarget(node);

  chapterId = id;
  // All arrows go off first, since the bubble may come from an island in the other half.
  for (const auto& arrow : arrowList) arrow->SetActive(false);
  // An island above the middle gets the bubble below it, others above. At y = 120, arrow 0 shows
  // and the pivot is the top edge; at y = -120, or at exactly 0, arrow 1 shows and the pivot is
  // the bottom edge.
  const bool upper = island->AnchoredPosition().y > 0;
  arrowList[upper ? 0 : 1]->SetActive(true);
  rectTransform->SetPivot(upper ? PivotUp : PivotDown);

  node->SetActive(true);
  // Both the record and its task data may be absent; the icon and the texts are then not touched.
  if (const Ref<GloryActivityTaskData> record = Model::TaskDataDict().ValueOr(chapterId); record && record->data) {
    TaskData& task = *record->data;
    SeasonWidgets::ShowTaskIcon(*icon, task, kBubbleIconSize);
    taskDetailText->SetText(task.TaskDes());
    rewardCountText->SetText(Format("x{0}", SeasonWidgets::TaskRewardCount(task)));
    taskProgressText->SetText(task.ProgressText());
  }
  // As a child of the island, the bubble moves along with the map. The position is zeroed after
  // the change of parent because it is relative to the parent, which puts the pivot chosen above
  // on the island.
  node->SetParent(&island->GetNode());
  node->SetLocalPosition(Vec3{0});
}

// Leaves the bubble attached to its last island; the next Show moves it.
void GloryActivityChapterDetailComponent::Hide() { GetNode().SetActive(false); }

void GloryActivityChapterDetailComponent::OnExploreButtonClick() { Event_InGloryActivityChapter.Raise(chapterId); }

void GloryActivityMainUICtrl::OnCreate() {
  view = GetComponent<GloryActivityMainView>();
  view->bgButton->onClick.Add(this, &GloryActivityMainUICtrl::OnBGButtonClick);
  view->taskButton->onClick.Add(this, &GloryActivityMainUICtrl::OnTaskButtonClick);
  view->closeButton->onClick.Add(this, &GloryActivityMainUICtrl::OnCloseButtonClick);
  view->lotteryButton->onClick.Add(this, &GloryActivityMainUICtrl::OnLotteryButtonClick);
  view->gloryRewardButton->onClick.Add(this, &GloryActivityMainUICtrl::OnGloryRewardButtonClick);
  // Gets the present count along with the event, so the dot is right before the first change.
  view->redDotComponent->RegisterEvent(Model::CanReceiveTipCount(), Model::Event_CanReceiveGloryRewardCountChanged);
  Model::Event_GloryActivityTaskRefresh.Add(this, &GloryActivityMainUICtrl::EventGloryActivityTaskRefreshHandler);
  view->chapterDetailComponent->Event_InGloryActivityChapter.Add(
      this, &GloryActivityMainUICtrl::EventInGloryActivityChapterHandler);

  // Without a score chapter the id is 0 and the island stays off the map.
  view->integralLandItem->GetNode().SetActive(IntegralChapterId() != 0);
  view->integralLandItem->Init(true, IntegralChapterId());
  view->integralLandItem->Event_GloryActivityLandItemClicked.Add(
      this, &GloryActivityMainUICtrl::EventGloryActivityLandItemClickedHanlder);
  // Islands beyond the season's chapters stay hidden: nothing would stand behind them.
  const std::vector<int> chapters = ChapterModel::GloryActivityChapterDict().Keys();
  // Islands and chapters are paired by position. With three chapters and five islands, islands 0
  // to 2 are set up and 3 and 4 are hidden, without a listener for their clicks. Chapters beyond
  // the last island get none.
  for (std::size_t i = 0; i < view->generalLandItemList.size(); ++i) {
    const auto& island = view->generalLandItemList[i];
    island->GetNode().SetActive(i < chapters.size());
    if (i >= chapters.size()) continue;
    island->Init(false, chapters[i]);
    island->Event_GloryActivityLandItemClicked.Add(this,
                                                   &GloryActivityMainUICtrl::EventGloryActivityLandItemClickedHanlder);
  }
}

// Closes a bubble left from the last visit and refreshes the islands by calling the event handler
// directly, so they are current without waiting for a task event.
void GloryActivityMainUICtrl::OnShow() {
  view->chapterDetailComponent->Hide();
  view->gloryInfoComponent->Show();
  EventGloryActivityTaskRefreshHandler();
}

// Asked by the click handlers so that letting go of a dragged map over a button or an island does
// not count as a click.
bool GloryActivityMainUICtrl::Dragging() const { return view->uIGesture->Draging(); }

// Has no drag check: closing the bubble is harmless after a drag as well.
void GloryActivityMainUICtrl::OnBGButtonClick() { view->chapterDetailComponent->Hide(); }

void GloryActivityMainUICtrl::OnCloseButtonClick() {
  if (Dragging()) return;
  Debug::LogI("点击了荣耀主UI 的 closeButton", TAG);
  view->chapterDetailComponent->Hide();
  // The map may be left while the game is in another state; the main scene is then entered before
  // this screen hides.
  if (GameMgr::GetGameState() != GameState::MainScene) GameMgr::InMainScene();
  HideThisUI();
}

void GloryActivityMainUICtrl::OnLotteryButtonClick() {
  if (Dragging()) return;
  Debug::LogI("点击了荣耀主UI 的 OnLotteryButtonClick", TAG);
  view->chapterDetailComponent->Hide();
  UIMgr::ShowUI<GloryActivityLotteryUICtrl>();
}

void GloryActivityMainUICtrl::OnTaskButtonClick() {
  if (Dragging()) return;
  Debug::LogI("点击了荣耀主UI 的 OnTaskButtonClick", TAG);
  view->chapterDetailComponent->Hide();
  UIMgr::ShowUI<GloryActivityTaskUICtrl>();
}

void GloryActivityMainUICtrl::OnGloryRewardButtonClick() {
  if (Dragging()) return;
  view->chapterDetailComponent->Hide();
  UIMgr::ShowUI<GloryActivityGloryRewardUICtrl>();
}

void GloryActivityMainUICtrl::EventGloryActivityTaskRefreshHandler() {
  for (const auto& island : view->generalLandItemList) island->RefreshUI();
  view->integralLandItem->RefreshUI();
}

// Chooses what a click leads to. The score chapter opens its own popup, a claimable task opens the
// task screen at its entry, and an unfinished or missing one gets the bubble.
void GloryActivityMainUICtrl::EventGloryActivityLandItemClickedHanlder(int chapterId,
                                                                       const Handle<RectTransform>& island) {
  if (Dragging()) return;
  // Has to precede the comparison below: without a score chapter IntegralChapterId is 0 too, and a
  // request to close the bubble would open the popup instead.
  if (chapterId == 0) return view->chapterDetailComponent->Hide();
  if (chapterId == IntegralChapterId()) {
    UIMgr::ShowUI<GloryActivityIntegralChapterDetailUICtrl>();
    return;
  }
  const Ref<GloryActivityTaskData> record = Model::TaskDataDict().ValueOr(chapterId);
  if (!record || record->State() != TaskState::CanRecieve) {
    view->chapterDetailComponent->Show(chapterId, island);
    // The bubble is now a child of the island, so the island must be drawn last among its siblings
    // or its neighbours would cover the bubble.
    island->GetNode().SetAsLastSibling();
    return;
  }
  UIMgr::ShowUI<GloryActivityTaskUICtrl>(record->index - 1);  // the index counts from 1, the list from 0
}

// Closes the bubble and the map before sending the request; the callback is empty, so nothing here
// reacts to the reply.
void GloryActivityMainUICtrl::EventInGloryActivityChapterHandler(int chapterId) {
  if (Dragging()) return;
  view->chapterDetailComponent->Hide();
  HideThisUI();
  Model::RequestInGloryIntegralChapter(chapterId, kScoreChapterPrice, [] {});
}

void GloryActivityIntegralChapterDetailUICtrl::OnCreate() {
  view = GetComponent<GloryActivityIntegralChapterDetailView>();
  TextExpansion::SetText(view->titleText, kScoreChapterTitle);
  TextExpansion::SetText(view->desText, kScoreChapterDescription);
  view->diamondStartButton->onClick.Add(this, &GloryActivityIntegralChapterDetailUICtrl::OnDiamondStartButtonClick);
  view->ticketStartButton->onClick.Add(this, &GloryActivityIntegralChapterDetailUICtrl::OnTicketStartButtonClick);
}

void GloryActivityIntegralChapterDetailUICtrl::OnShow() {
  const auto chapter = ChapterModel::GloryActivityIntegralChapterData();
  // Null when the season has no score chapter, which also clears the row of an earlier show.
  tableData = chapter ? chapter->data : nullptr;
  const int tickets = Model::InIntegralChapterTicketCount();
  // The two conditions exclude each other, so exactly one button is visible: with 2 tickets the
  // ticket button reads 1/2, with none the diamond button shows the price.
  view->ticketStartButton->SetActive(tickets > 0);
  view->diamondStartButton->SetActive(tickets < 1);
  view->ticketStartButtonText->SetText(Format("1/{0}", tickets));
  price = kScoreChapterPrice;
  view->diamondStartButtonText->SetText(ToText(price));
}

// Neither start has been given an outcome: each only looks at what it would be paid with.
void GloryActivityIntegralChapterDetailUICtrl::OnDiamondStartButtonClick() {
  [[maybe_unused]] const int diamonds = PlayerModel::GameData().Diamond();
}

void GloryActivityIntegralChapterDetailUICtrl::OnTicketStartButtonClick() {
  [[maybe_unused]] const int tickets = Model::InIntegralChapterTicketCount();
}
