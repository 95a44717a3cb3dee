// The daily glory pass: a head panel with level, points and tier, a page of daily and stage tasks, and a page with
// the reward track. The screen opens on the task page; its tabs change only their own look.
#pragma once

#include "game/hud/item_cells.h"
#include "game/seasons/daily_glory_activity_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_slider.h"
#include "ui/red_dot_component.h"
#include "ui/ui_base.h"

class ScrollRect;

// The head panel. Show draws everything once, and from then on the three refresh methods run
// separately on the model's events.
class DailyGloryInfoComponent : public BindableView {
 public:
  // Sprite names in the task atlas, chosen by whether the player holds the advanced pass.
  static constexpr char IconName_Normal[] = "level_roaly_common_icon";
  static constexpr char IconName_Advance[] = "level_roaly_high_icon";

  void Show();

  Handle<Image> headIconImage;
  Handle<Label> leveltext, expText;
  Handle<KDSlider> expSlider;

 private:
  void OnAwake() override;
  void RefreshLevel();
  void RefreshPoints();
  void RefreshTier();

  BINDINGS(DailyGloryInfoComponent, headIconImage, leveltext, expText, expSlider)
};

/// A task of the task page. Its parts are found by their paths below it.
class DailyGloryActivityUI_TaskInterface_Item : public BindableView {
 public:
  Event<DailyGloryActivityUI_TaskInterface_Item&> Event_TaskItemClick;

  const Ref<TaskData>& Data() const { return data; }
  // Stores the task and redraws at once. The task must not be null, as RefreshUI reads it without
  // a check.
  void SetData(Ref<TaskData> task);
  void RefreshUI();

 private:
  void OnAwake() override;

  // These four are not listed in any BINDINGS: OnAwake finds them by path, so they are unset
  // before it has run.
  Handle<Node> trans;
  Handle<Image> icon;
  Handle<Label> rewardText;
  Handle<KDSlider> taskProgressSlider;
  Ref<TaskData> data;
};

/// Shows a group's tasks in its cells, in order.
void FillTaskCells(const std::vector<Handle<DailyGloryActivityUI_TaskInterface_Item>>& cells,
                   const OrderedMap<int, Ref<TaskData>>& tasks);

// The group under key 0. Its Show only fills the cells and leaves the group's own node as it is,
// unlike that of a stage group.
class DailyGloryActivityUI_TaskInterface_DailyTaskGroup : public BindableView {
 public:
  void Show(const OrderedMap<int, Ref<TaskData>>& tasks) { FillTaskCells(taskList, tasks); }

  Handle<Label> titleText, refreshTimeText;
  // The number of cells here limits how many tasks can be seen; FillTaskCells stops at the last
  // one.
  std::vector<Handle<DailyGloryActivityUI_TaskInterface_Item>> taskList;

 private:
  BINDINGS(DailyGloryActivityUI_TaskInterface_DailyTaskGroup, titleText, refreshTimeText, taskList)
};

// A group for a key above 0. Show activates the node before filling it, which also undoes an
// earlier Hide.
class DailyGloryActivityUI_TaskInterface_StageTaskGroup : public BindableView {
 public:
  void Show(const OrderedMap<int, Ref<TaskData>>& tasks);
  void Hide() { GetNode().SetActive(false); }

  Handle<Label> stageDestText;
  std::vector<Handle<DailyGloryActivityUI_TaskInterface_Item>> taskList;

 private:
  BINDINGS(DailyGloryActivityUI_TaskInterface_StageTaskGroup, stageDestText, taskList)
};

// The task page. Show reads all groups from the model again, so calling it once more brings the
// page up to date.
class DailyGloryActivityUI_TaskInterface : public BindableView {
 public:
  // Width added to the scroll content for each task group, on top of the default width below.
  static constexpr float StageGroup_Interval = 480;
  static constexpr float StageGroup_StartX = 366;
  static constexpr float KDScrollRect_Content_Defalut_Width = 840;

  void Show();
  void Hide() { GetNode().SetActive(false); }
  void ArrowPlayAnimation();

  // Kept at scale 0 except while ArrowPlayAnimation runs, so the node can stay active without
  // being seen.
  Handle<Node> taskDesTipArrow;
  Handle<Label> taskDesTipText, taskProgressText;
  Handle<ScrollRect> scrollView;
  /// Position 0 stands for the daily group and is not used.
  std::vector<Handle<DailyGloryActivityUI_TaskInterface_StageTaskGroup>> stageTaskGroups;
  Handle<DailyGloryActivityUI_TaskInterface_DailyTaskGroup> dailyTaskGroup;

 private:
  BINDINGS(DailyGloryActivityUI_TaskInterface, taskDesTipArrow, taskDesTipText, taskProgressText, scrollView,
           stageTaskGroups, dailyTaskGroup)
};

// Holds the reward page's widgets and no logic. The page fetches it with GetComponent on itself,
// so both components belong on the same node.
class DailyGloryActivityUI_GloryView : public BindableView {
 public:
  Handle<Button> buyGloryButton, receiveRewardButton;
  Handle<Label> buyGloryButtonText, receiveRewardButtonText, generalGloryDesText, advancedGloryDesText, rewardDesText;
  Handle<Image> receiveRewardButtonImage;
  Handle<RedDotComponent> redDotComponent;
  Handle<KDScrollView> scrollView;
  // The showcase cells for the next milestone, filled by the same rule as the cells of a track
  // step.
  Handle<MapObjectItemComponent> generalComponent, advancedComponent1, advancedComponent2;

  BINDINGS(DailyGloryActivityUI_GloryView, buyGloryButton, buyGloryButtonText, receiveRewardButton,
           receiveRewardButtonImage, receiveRewardButtonText, redDotComponent, scrollView, generalGloryDesText,
           advancedGloryDesText, rewardDesText, generalComponent, advancedComponent1, advancedComponent2)
};

/// One step of the pass's track.
class DailyGloryActivityUI_GloryInterface_GloryItem : public KDScrollViewItem {
 public:
  // Title sprites in the task atlas. The second one serves every state other than CanReceive, so
  // it also stands on steps already received.
  static constexpr char CanReceiveTitleImageName[] = "level_roaly_free_tab";
  static constexpr char CantReceiveTitleImageName[] = "level_roaly_lock_tab";

  // Null until the scroll view has filled this cell for the first time; callers check before
  // reading through it.
  const Ref<DailyGloryActivityItemData>& Data() const { return data; }
  void SetData(Ref<DailyGloryActivityItemData> step);
  // Needs data to be set. Besides SetData, the model's state event calls it for the step with the
  // same level.
  void RefreshUI();

  // The two boxes are frames around the general and the advanced rewards, active only while their
  // reward can be claimed.
  Handle<Image> titleImage, generalRewardBox, advancedRewardBox;
  Handle<Label> titleText;
  Handle<MapObjectItemGloryComponent> generalRewardItem, advancedRewardItem1, advancedRewardItem2;

 private:
  void OnAwake() override;
  // Works only on cells that are active, so the rewards must have been assigned before it is
  // called.
  void ShowCells(GloryItemState state, bool advanced);

  Ref<DailyGloryActivityItemData> data;

  BINDINGS(DailyGloryActivityUI_GloryInterface_GloryItem, titleImage, titleText, generalRewardItem, advancedRewardItem1,
           advancedRewardItem2, generalRewardBox, advancedRewardBox)
};

// The reward page. It owns the link between list and showcase: each filled cell may move the
// showcase on, and curRewardShowData and lastIndex keep that from happening more often than
// needed.
class DailyGloryActivityUI_GloryInterface : public BindableView {
 public:
  /// While the page fills its list for a show.
  static inline bool isOnShow = false;

  void Show();
  void Hide() { GetNode().SetActive(false); }
  /// Hides the season's reward screen.
  void HideThisUI();

  const Handle<DailyGloryActivityUI_GloryView>& View() const { return view; }
  // The row in the showcase, or null as long as no milestone has been shown.
  const Ref<const DailyGloryRewardTableData>& CurRewardShowData() const { return curRewardShowData; }

 private:
  void OnAwake() override;
  void EventOnRefreshScrollViewItemHandler(Node& cell, int index);
  void RefreshShowReward();
  void ShowReceiveButton(bool claimable);
  void OnReceiveRewardButtonClick();
  void OnBuyGloryButtonClick();
  void BuyGloryCallback();

  // Set in OnAwake and used without a check everywhere else, so the page has to be awake before
  // Show is called.
  Handle<DailyGloryActivityUI_GloryView> view;
  // The receive label's colour as the layout defines it, read once in OnAwake and put back
  // whenever something can be claimed.
  Color receiveButtonTextColor;
  Ref<const DailyGloryRewardTableData> curRewardShowData;
  /// The last visible step when the showcase last moved on.
  int lastIndex = 0;
};

// The window around both pages. It refreshes the head panel and the task page on each show and
// keeps the marked tab in isTask.
class DailyGloryActivityUICtrl : public UIWindow {
 public:
  static constexpr char TabButtonImageName_Select[] = "shop_tab_active";
  static constexpr char TabButtonImageName_UnSelect[] = "shop_tab_inactive";
  static constexpr Color TabButtonTextColor_Select = Color::FromHex(0x8E323A);
  static constexpr Color TabButtonTextColor_UnSelect = Color::FromHex(0x8E323A);

  void OnCreate() override;
  void OnShow() override;
  void OnHide() override {}
  void HideThisUI() { Hide(); }

  bool IsTask() const { return isTask; }
  Handle<DailyGloryActivityUI_GloryInterface> GloryInterface() const { return gloryInterface; }
  Handle<DailyGloryActivityUI_TaskInterface> TaskInterface() const { return taskInterface; }

 private:
  // The window's close button takes the same way out as a call to HideThisUI from elsewhere.
  void OnCloseButtonClick() override { HideThisUI(); }
  void RefreshTabs();
  void SwitchTab();

  Handle<Node> outLine;
  Handle<DailyGloryActivityUI_GloryInterface> gloryInterface;
  Handle<DailyGloryActivityUI_TaskInterface> taskInterface;
  Handle<DailyGloryInfoComponent> dailyGloryInfoComponent;
  Handle<Label> titleText, gloryTabButtonText, taskTabButtonText;
  Handle<Button> gloryTabButton, taskTabButton;
  Handle<Image> gloryTabButtonImage, taskTabButtonImage;
  Handle<RedDotComponent> gloryRewardRedDotComponent;
  // True while the task tab is the marked one. RefreshTabs derives both tabs' sprites and text
  // colours from it, so it has to be called after each change.
  bool isTask = true;

  BINDINGS(DailyGloryActivityUICtrl, outLine, gloryInterface, taskInterface, dailyGloryInfoComponent, titleText,
           gloryTabButton, gloryTabButtonImage, gloryTabButtonText, taskTabButton, taskTabButtonImage,
           taskTabButtonText, gloryRewardRedDotComponent)
};
