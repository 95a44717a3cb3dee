/*
 * Drives the daily glory screen: a head panel, a task page and a page with a scrolling reward
 * track. The widgets hold almost no state of their own; they read the Model namespace when shown
 * and redraw on its events, so a claim or a purchase goes to the model first and the look follows.
 * On the reward page the scroll view asks for cells by index, each cell draws its step from the
 * model's list, and the last visible cell decides which milestone the showcase presents. The
 * static flag isOnShow links page and cells: it is set only during the first fill of a show and
 * lets the cells play their entry animation.
 */
#include "game/seasons/daily_glory_activity_ui_ctrl.h"

#include "base/debug.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/animation/interface_animations.h"
#include "game/seasons/glory_activity_reward_ui_ctrl.h"
#include "game/seasons/glory_steps.h"
#include "game/seasons/season_widgets.h"
#include "l10n/l10_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(DailyGloryInfoComponent)
REGISTER_COMPONENT(DailyGloryActivityUI_TaskInterface_Item)
REGISTER_COMPONENT(DailyGloryActivityUI_TaskInterface_DailyTaskGroup)
REGISTER_COMPONENT(DailyGloryActivityUI_TaskInterface_StageTaskGroup)
REGISTER_COMPONENT(DailyGloryActivityUI_TaskInterface)
REGISTER_COMPONENT(DailyGloryActivityUI_GloryView)
REGISTER_COMPONENT(DailyGloryActivityUI_GloryInterface_GloryItem)
REGISTER_COMPONENT(DailyGloryActivityUI_GloryInterface)
REGISTER_COMPONENT(DailyGloryActivityUICtrl)

namespace Model = DailyGloryActivityModel;

namespace {

constexpr char kTaskAtlas[] = "Task";
constexpr TextId kPassTitle{1};
// Each tab names its own page, where the title's text would make two tabs alike.
constexpr TextId kTaskTabText{224000202};
constexpr TextId kGloryTabText{224000203};
constexpr TextId kBuyAdvancedText{224000112};  // the glory reward screen's, a hundred above the dialogs'
constexpr TextId kReceiveText{224000013};
constexpr TextId kMilestoneText{224000014};
constexpr TextId kClaimableTitle{224000015};
constexpr TextId kMilestoneNote{224000016};
constexpr TextId kNothingToClaim{201000074};
constexpr char kClaimableSprite[] = "button_green";
constexpr char kNothingSprite[] = "button_gray";
constexpr Vec2 kTaskIconSize{80, 80};
// Row ids are reduced modulo this number before they are used as a position or shown as a level:
// id 63 becomes 13.
constexpr int kMilestoneCycle = 50;
// The last visible step must move by at least this many positions, in either direction, before the
// showcase looks for another milestone.
constexpr int kShowcaseStep = 4;
constexpr float kArrowSeconds = 0.2f;
constexpr float kZoomScale = 1.2f;
constexpr float kZoomSeconds = 0.1f;
constexpr float kFrameFadeSeconds = 0.1f;

Ref<Sprite> TaskSprite(std::string_view name) { return SpriteAtlasUtil::LoadSprite(name, kTaskAtlas); }

/// Shows the reward, or hides the cell without one.
template <class Cell>
void ShowReward(Cell& cell, const Article* reward) {
  cell.GetNode().SetActive(reward != nullptr);
  if (reward) cell.Show(*reward);
}

// Spreads a row over three cells: the free reward goes to the general cell, the paid ones to the
// advanced cells. With one paid reward only the first advanced cell shows, with two both do, and
// any other number hides both. The pointers passed on refer into the row itself, so the row must
// live through the call.
template <class Cell>
void ShowRewards(const DailyGloryRewardTableData& row, Cell& general, Cell& advanced1, Cell& advanced2) {
  ShowReward(general, row.freeReward ? &*row.freeReward : nullptr);
  const auto& paid = row.payReward;
  const bool one = paid.size() == 1, two = paid.size() == 2;
  ShowReward(advanced1, one || two ? &paid[0] : nullptr);
  ShowReward(advanced2, two ? &paid[1] : nullptr);
}

}  // namespace

// Each model event redraws only the part it concerns. Show draws all three parts, because an event
// raised before the subscription has not reached this panel.
void DailyGloryInfoComponent::OnAwake() {
  Model::Event_DailyGloryLevelChanged.Add(this, &DailyGloryInfoComponent::RefreshLevel);
  Model::Event_DailyGloryIntegralValueChanged.Add(this, &DailyGloryInfoComponent::RefreshPoints);
  Model::Event_DailyGloryBuyAdvance.Add(this, &DailyGloryInfoComponent::RefreshTier);
}

void DailyGloryInfoComponent::Show() {
  RefreshLevel();
  RefreshPoints();
  RefreshTier();
}

void DailyGloryInfoComponent::RefreshLevel() { leveltext->SetText(Format("LV.{0}", Model::Level())); }

void DailyGloryInfoComponent::RefreshPoints() {
  // The row supplies the points needed for the level. With no row, or a need of 0, there is
  // nothing to count towards: the text becomes the null text and the bar is drawn full, and the
  // division below never sees a zero.
  const auto row = Model::CurGloryRewardTableData();
  if (!row || row->needScore == 0) {
    expText->SetText(ComUtil::NullText);
    expSlider->SetValueWithOutAnimation(1);
    return;
  }
  expText->SetText(Format("{0}/{1}", Model::Integral(), row->needScore));
  // Both numbers are cast before dividing, as an integer division would leave the bar at 0 until
  // the level is complete. With 30 of 120 points the text reads 30/120 and the bar stands at 0.25.
  expSlider->SetValueWithOutAnimation(static_cast<float>(Model::Integral()) / static_cast<float>(row->needScore));
}

void DailyGloryInfoComponent::RefreshTier() {
  headIconImage->SetSprite(TaskSprite(Model::IsAdvancedGlory() ? IconName_Advance : IconName_Normal));
}

// Looks the parts up by fixed paths, so renaming or moving a child in the layout breaks the
// lookup. The results are dereferenced at once, without a null check.
void DailyGloryActivityUI_TaskInterface_Item::OnAwake() {
  trans = &GetNode();
  icon = GetNode().Find("Content/Icon")->GetComponent<Image>();
  rewardText = GetNode().Find("Content/RewardCount/TrophyCountText")->GetComponent<Label>();
  taskProgressSlider = GetNode().Find("Content/KDSlider")->GetComponent<KDSlider>();
}

void DailyGloryActivityUI_TaskInterface_Item::SetData(Ref<TaskData> task) {
  data = std::move(task);
  RefreshUI();
}

// Reads everything from the stored task, so it can be called again after progress changes, but
// only once SetData has supplied a task that is not null.
void DailyGloryActivityUI_TaskInterface_Item::RefreshUI() {
  SeasonWidgets::ShowTaskIcon(*icon, *data, kTaskIconSize);
  rewardText->SetText(ToText(data->TableData()->expReward));
  taskProgressSlider->SetValueWithOutAnimation(data->ProgressSliderValue());
}

// Pairs tasks with cells by position and not by key: tasks under the keys 3, 7 and 9 land in the
// cells 0, 1 and 2. A cell's node is activated before its data is set, so that a cell which starts
// inactive has been switched on before SetData uses its parts.
void FillTaskCells(const std::vector<Handle<DailyGloryActivityUI_TaskInterface_Item>>& cells,
                   const OrderedMap<int, Ref<TaskData>>& tasks) {
  std::size_t i = 0;
  for (const auto& [key, task] : tasks) {
    if (i >= cells.size()) break;  // more tasks than cells: the rest are not shown
    cells[i]->GetNode().SetActive(true);
    cells[i]->SetData(task);
    ++i;
  }
}

void DailyGloryActivityUI_TaskInterface_StageTaskGroup::Show(const OrderedMap<int, Ref<TaskData>>& tasks) {
  GetNode().SetActive(true);
  FillTaskCells(taskList, tasks);
}

// Distributes the model's task groups by key: 0 is the daily group, and a higher key picks the
// stage group at the same position. The keys asked for run from 0 to count - 1, so groups have to
// be numbered without gaps for all of them to be reached. A stage key with no widget is passed
// over.
void DailyGloryActivityUI_TaskInterface::Show() {
  GetNode().SetActive(true);
  taskDesTipArrow->SetLocalScale(Vec3{0});
  const auto& groups = Model::DailyGloryTaskDict();
  const int count = static_cast<int>(groups.size());
  for (int key = 0; key < count; ++key) {
    const auto* tasks = groups.Find(key);
    if (!tasks) continue;
    if (key == 0) {
      dailyTaskGroup->Show(*tasks);
    } else if (key < std::ssize(stageTaskGroups) && stageTaskGroups[key]) {
      stageTaskGroups[key]->Show(*tasks);
    }
  }
  // The content grows with the number of groups, the daily one included, so that the last can be
  // scrolled into view. Three groups give 3 * 480 + 840 - 1 = 2279.
  scrollView->Content()->SetSizeDelta(
      {static_cast<float>(count) * StageGroup_Interval + KDScrollRect_Content_Defalut_Width - 1, 0});
}

// Pops the arrow up from nothing and hides it again as soon as it has reached full size. A tween
// still running from an earlier call is killed first, so two of them never pull at the same scale.
// The callback holds a copy of the handle and does not need this component.
void DailyGloryActivityUI_TaskInterface::ArrowPlayAnimation() {
  const Handle<Node> arrow = taskDesTipArrow;
  Tweens::Kill(arrow);
  arrow->SetLocalScale(Vec3{0});
  Tweens::Scale(arrow, 1, kArrowSeconds).OnComplete([arrow] { arrow->SetLocalScale(Vec3{0}); });
}

void DailyGloryActivityUI_GloryInterface_GloryItem::OnAwake() {
  // The event reaches every cell, whichever step changed, so each one compares levels and redraws
  // only for its own. Data is null until the scroll view has first filled the cell, hence the test
  // before the comparison.
  Model::Event_GloryItemDataStateChanged.Add(this, [this](const Ref<DailyGloryActivityItemData>& step) {
    if (data && step->level == data->level) RefreshUI();
  });
}

void DailyGloryActivityUI_GloryInterface_GloryItem::SetData(Ref<DailyGloryActivityItemData> step) {
  data = std::move(step);
  RefreshUI();
}

// Draws the step in layers. The rewards, the locked title, the level text and the hidden frames
// come first and clear what the cell showed for a previous step; the switch then changes only what
// the state needs. Locked and fully received steps keep that base look.
void DailyGloryActivityUI_GloryInterface_GloryItem::RefreshUI() {
  const DailyGloryRewardTableData& row = *data->tableData;
  ShowRewards(row, *generalRewardItem, *advancedRewardItem1, *advancedRewardItem2);
  titleImage->SetSprite(TaskSprite(CantReceiveTitleImageName));
  titleText->SetText(Format("Lv.{0}", data->level));
  generalRewardBox->SetActive(false);
  advancedRewardBox->SetActive(false);

  const bool advanced = Model::IsAdvancedGlory();
  const bool paid = !row.payReward.empty();
  // The frames mark what can still be claimed. A claimable step frames its free reward, and its
  // paid ones if the player has the advanced pass; once the general reward is taken, only the paid
  // frame can remain.
  switch (data->State) {
    case GloryItemState::CanReceive:
      titleImage->SetSprite(TaskSprite(CanReceiveTitleImageName));
      TextExpansion::SetText(titleText, kClaimableTitle);
      generalRewardBox->SetActive(row.freeReward.has_value());
      advancedRewardBox->SetActive(advanced && paid);
      break;
    case GloryItemState::Received_GeneralReward:
      advancedRewardBox->SetActive(advanced && paid);
      break;
    default:
      break;
  }
  // Has to follow ShowRewards, which decides by activating or hiding them which cells take part.
  ShowCells(data->State, advanced);

  // Cells filled later, by scrolling or by a state event, stop here and appear at once. Only the
  // first fill of a show goes on to the animation.
  if (!DailyGloryActivityUI_GloryInterface::isOnShow) return;
  // The title starts at scale 0 and the frames in ColorA, and the frames fade in only when the
  // title's zoom has finished. Frames switched off above take part too, but fading does not decide
  // whether they are active.
  titleImage->GetNode().SetLocalScale(Vec3{0});
  generalRewardBox->SetColor(ComUtil::ColorA);
  advancedRewardBox->SetColor(ComUtil::ColorA);
  const Handle<Node> general = &generalRewardBox->GetNode(), paidFrame = &advancedRewardBox->GetNode();
  AnimMgr::PlayZoomUpAnimation(&titleImage->GetNode(), kZoomScale, kZoomSeconds, kZoomSeconds, [general, paidFrame] {
    AnimMgr::PlayButtonFadeAnimation(true, general, kFrameFadeSeconds);
    AnimMgr::PlayButtonFadeAnimation(true, paidFrame, kFrameFadeSeconds);
  });
}

// Passes the step's state on to the cells that hold a reward. Inactive cells have none and are
// skipped.
void DailyGloryActivityUI_GloryInterface_GloryItem::ShowCells(GloryItemState state, bool advanced) {
  for (const auto& cell : {generalRewardItem, advancedRewardItem1, advancedRewardItem2}) {
    if (!cell->GetNode().ActiveSelf()) continue;
    switch (state) {
      case GloryItemState::Lock:
        cell->LockStateShow();
        break;
      case GloryItemState::CanReceive:
        cell->CanReceiveStateShow(advanced);
        break;
      case GloryItemState::Received_GeneralReward:
        cell->GeneralReceivedStateShow(advanced);
        break;
      case GloryItemState::Received_AdvancedReward:
        cell->AdvancedReceivedStateShow();
        break;
    }
  }
}

void DailyGloryActivityUI_GloryInterface::OnAwake() {
  view = GetComponent<DailyGloryActivityUI_GloryView>();
  TextExpansion::SetText(view->buyGloryButtonText, kBuyAdvancedText);
  TextExpansion::SetText(view->receiveRewardButtonText, kReceiveText);
  // Remembers the label's own colour before ShowReceiveButton can grey it, since that method needs
  // it to restore the claimable look.
  receiveButtonTextColor = view->receiveRewardButtonText->GetColor();
  view->receiveRewardButton->onClick.Add(this, &DailyGloryActivityUI_GloryInterface::OnReceiveRewardButtonClick);
  view->buyGloryButton->onClick.Add(this, &DailyGloryActivityUI_GloryInterface::OnBuyGloryButtonClick);
  // Subscribed before Initialize, so that a cell refresh raised from in there would already find
  // its handler.
  view->scrollView->Event_OnRefreshScrollViewItem.Add(
      this, &DailyGloryActivityUI_GloryInterface::EventOnRefreshScrollViewItemHandler);
  view->scrollView->Initialize(/*forceRefresh=*/false);
  view->redDotComponent->RegisterEvent(Model::CanReceiveTipCount(), Model::Event_CanReceiveGloryRewardCountChanged);
}

// Fills the list twice on purpose: the first Refresh runs with isOnShow set and starts the entry
// animation, the second runs without it. The flag must be down again before this returns, or cells
// brought in by scrolling would animate as well.
void DailyGloryActivityUI_GloryInterface::Show() {
  GetNode().SetActive(true);
  const int count = static_cast<int>(Model::GloryDataList().size());
  isOnShow = true;
  view->scrollView->Refresh(count);
  isOnShow = false;
  view->scrollView->Refresh(count);
  view->buyGloryButton->SetActive(!Model::IsAdvancedGlory());
  ShowReceiveButton(Model::CanReceiveTipCount() > 0);
  RefreshShowReward();
}

void DailyGloryActivityUI_GloryInterface::HideThisUI() { UIMgr::HideUI<GloryActivityGloryRewardUICtrl>(); }

// Changes the look only. The button stays clickable when there is nothing to claim, and the click
// handler then answers with a toast.
void DailyGloryActivityUI_GloryInterface::ShowReceiveButton(bool claimable) {
  view->receiveRewardButtonImage->SetSprite(SpriteAtlasUtil::LoadSprite(claimable ? kClaimableSprite : kNothingSprite));
  view->receiveRewardButtonText->SetColor(claimable ? receiveButtonTextColor : ComUtil::GreyColor);
}

// Called by the scroll view for each cell it fills. An index outside the model's list leaves the
// cell untouched. A cell whose row is not the milestone on display prompts a look at the showcase;
// RefreshShowReward itself drops the calls that would change nothing.
void DailyGloryActivityUI_GloryInterface::EventOnRefreshScrollViewItemHandler(Node& cell, int index) {
  const auto& steps = Model::GloryDataList();
  if (index < 0 || index >= std::ssize(steps)) return;
  const auto item = cell.GetComponent<DailyGloryActivityUI_GloryInterface_GloryItem>();
  item->SetData(steps[index]);
  if (!curRewardShowData || curRewardShowData != item->Data()->tableData) RefreshShowReward();
}

// Picks the milestone from the last cell of the list, so the showcase follows the scrolling. It
// gives up early while there are no cells or the last one has no data yet.
void DailyGloryActivityUI_GloryInterface::RefreshShowReward() {
  const auto cells = view->scrollView->ItemList<DailyGloryActivityUI_GloryInterface_GloryItem>();
  if (cells.empty() || !cells.back()->Data()) return;
  const int index = cells.back()->Index();
  // Starting from 0, a last index of 3 changes nothing, 4 passes, and after that 7 is still too
  // near while 8 passes. The index is stored before the milestone is looked up, so a lookup that
  // finds none also waits for the next four steps.
  if (std::abs(index - lastIndex) < kShowcaseStep) return;
  lastIndex = index;

  const auto milestone =
      GlorySteps::NextMilestone(Model::GloryDataList(), cells.back()->Data()->tableData->id % kMilestoneCycle);
  if (!milestone) return;
  const Ref<const DailyGloryRewardTableData> row = (*milestone)->tableData;
  // Comparing the row handles avoids setting text and cells again when the list has moved but the
  // milestone has stayed the same.
  if (row == curRewardShowData) return;
  curRewardShowData = row;
  // The note is a text of its own inside the milestone's text: both follow the language.
  view->rewardDesText->SetSource([level = row->id % kMilestoneCycle] {
    return Format(L10Mgr::GetText(kMilestoneText), level, "\n", L10Mgr::GetText(kMilestoneNote));
  });
  ShowRewards(*row, *view->generalComponent, *view->advancedComponent1, *view->advancedComponent2);
}

// The model's claim and the grey button wait for the callback of the request, so nothing is marked
// as received at the moment of the click.
void DailyGloryActivityUI_GloryInterface::OnReceiveRewardButtonClick() {
  Debug::LogI("点击了领取等级荣耀奖励");
  if (Model::CanReceiveTipCount() < 1) return SeasonWidgets::ShowToast(kNothingToClaim);
  Model::RequestReceiveGloryReward(Guarded(this, [this] {
    Model::ReceiveGloryReward();
    ShowReceiveButton(false);
  }));
}

void DailyGloryActivityUI_GloryInterface::OnBuyGloryButtonClick() {
  if (Model::IsAdvancedGlory()) return;
  // The purchase dialog reports back through this static callback, which therefore has to be in
  // place before the dialog opens. A later assignment replaces the earlier one.
  GloryActivityGloryBuyUICtrl::callback = Guarded(this, [this] { BuyGloryCallback(); });
  UIMgr::ShowUI<GloryActivityGloryBuyUICtrl>();
}

void DailyGloryActivityUI_GloryInterface::BuyGloryCallback() {
  Model::SetIsAdvancedGlory(true);
  view->buyGloryButton->SetActive(false);
}

void DailyGloryActivityUICtrl::OnCreate() {
  TextExpansion::SetText(titleText, kPassTitle);
  TextExpansion::SetText(gloryTabButtonText, kGloryTabText);
  TextExpansion::SetText(taskTabButtonText, kTaskTabText);
  gloryTabButton->onClick.Add(this, &DailyGloryActivityUICtrl::SwitchTab);
  taskTabButton->onClick.Add(this, &DailyGloryActivityUICtrl::SwitchTab);
}

void DailyGloryActivityUICtrl::OnShow() {
  dailyGloryInfoComponent->Show();
  // Reset on each show, so a reopened screen starts with the task tab marked, whatever was marked
  // when it closed. RefreshTabs reads the flag and so comes after it.
  isTask = true;
  taskInterface->Show();
  RefreshTabs();
}

void DailyGloryActivityUICtrl::RefreshTabs() {
  taskTabButtonImage->SetSprite(TaskSprite(isTask ? TabButtonImageName_Select : TabButtonImageName_UnSelect));
  gloryTabButtonImage->SetSprite(TaskSprite(isTask ? TabButtonImageName_UnSelect : TabButtonImageName_Select));
  taskTabButtonText->SetColor(isTask ? TabButtonTextColor_Select : TabButtonTextColor_UnSelect);
  gloryTabButtonText->SetColor(isTask ? TabButtonTextColor_UnSelect : TabButtonTextColor_Select);
}

// The pages stay as they are: only the look of the tabs follows.
void DailyGloryActivityUICtrl::SwitchTab() {
  isTask = !isTask;
  RefreshTabs();
}
