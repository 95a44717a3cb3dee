// The list of the glory season's chapter tasks. Each row shows, by its record's state, a wait for the next task, a
// task to explore, or a task to claim.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "game/seasons/glory_activity_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_slider.h"
#include "ui/ui_base.h"

/// The face of a task that can be claimed.
class GloryActivityTaskItem_TaskFinish : public BindableView {
 public:
  // Raised by the claim button. The face keeps no record, so the row that owns it sends the
  // request.
  Event<> Event_GloryActivityTaskReceive;

  // Shows the finished state at once, with a full bar and the button at full size.
  void Show(const Ref<GloryActivityTaskData>& record);
  /// Fills the bar from what was shown last, once.
  void ShowAniamtion(const Ref<GloryActivityTaskData>& record);
  void Hide() { GetNode().SetActive(false); }
  // Call it before the bar's fill completes, as that is when PlayAnimation starts from this pose.
  void ReadyShowAnimation();
  void PlayAnimation();
  void PlayButtonAnimation();

  Handle<Image> iconImage, confirmFinishImage1, confirmFinishImage2;
  Handle<Label> desText, rewardCountText, sliderText, receiveButtonText, exploreButtonText;
  Handle<KDSlider> slider;
  Handle<Button> receiveButton, exploreButton;

 private:
  void OnAwake() override;
  void ShowTask(TaskData& task);

  BINDINGS(GloryActivityTaskItem_TaskFinish, iconImage, confirmFinishImage1, confirmFinishImage2, desText,
           rewardCountText, slider, sliderText, receiveButton, receiveButtonText, exploreButton, exploreButtonText)
};

/// The face of a chapter that waits for its next task.
class GloryActivityTaskItem_TaskPreparing : public BindableView {
 public:
  // Raised only after the balance covers GetDiamondCost; the row then asks the model to skip.
  Event<> Event_GloryActivitySkipTaskRefresh;

  void Show(const Ref<GloryActivityTaskData>& record);
  // Also clears `isPlay`, unlike the Hide of the other faces, so that OnUpdate stops touching the
  // labels.
  void Hide();
  /// Skipping the wait is free.
  int GetDiamondCost() const { return 0; }

  Handle<Label> desText, timeText, receiveButtonText;
  Handle<Button> receiveButton;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void OnSkipButtonClick();

  Ref<GloryActivityTaskData> data;
  // In seconds, rewritten by OnUpdate while the timer runs.
  float remainTime = 0;
  // True between Show and Hide; OnUpdate returns early without it.
  bool isPlay = false;

  BINDINGS(GloryActivityTaskItem_TaskPreparing, desText, timeText, receiveButton, receiveButtonText)
};

/// The face of a task that runs.
class GloryActivityTaskItem_TaskProgress : public BindableView {
 public:
  // Raised by the explore button and answered by the row, which selects the chapter and requests
  // entry to it.
  Event<> Event_GloryActivityExploreTask;

  void Show(const Ref<GloryActivityTaskData>& record);
  void Hide() { GetNode().SetActive(false); }

  Handle<Image> iconImage;
  Handle<Label> desText, rewardCountText, sliderText, exploreButtonText;
  Handle<KDSlider> slider;
  Handle<Button> exploreButton;

 private:
  void OnAwake() override;

  BINDINGS(GloryActivityTaskItem_TaskProgress, iconImage, desText, rewardCountText, slider, sliderText, exploreButton,
           exploreButtonText)
};

// One row of the list. It owns no task state of its own: it binds a record, lets the record's
// state choose a face, and turns the face's events into requests for that record's chapter.
class GloryActivityTask_TaskItem : public KDScrollViewItem {
 public:
  static constexpr char GeneralBGName[] = "glory_activity_general_task";
  static constexpr char MonthCardBGName[] = "glory_activity_month_card";
  static constexpr char GeneralTitleBGName[] = "glory_activity_colored_belt_red";
  static constexpr char MonthCardTitleBGName[] = "glory_activity_colored_belt_purple";

  const Ref<GloryActivityTaskData>& Data() const { return data; }
  // The record must not be null and must carry its task, since RefreshUI reads both without a
  // test.
  void SetData(Ref<GloryActivityTaskData> record);
  void RefreshUI();
  // Makes the row invisible until OnBackgroundUnfolded fades it in. A row readied outside an
  // opening would stay hidden until the next one.
  void ReadyShowAnimation();

  Handle<Label> titleText, positionText;
  Handle<Image> bgImage, titleBgImage;
  // Fades the whole row at once, faces included.
  Handle<CanvasGroup> canvasGroup;
  Handle<Node> titleBGTrans;
  Handle<GloryActivityTaskItem_TaskFinish> taskFinish;
  Handle<GloryActivityTaskItem_TaskPreparing> taskPreparing;
  Handle<GloryActivityTaskItem_TaskProgress> taskProgress;

 private:
  void OnAwake() override;
  void EventGloryActivityTaskReceiveHanlder();
  void EventGloryActivitySkipTaskRefreshHandler();
  void EventGloryActivityExploreTaskHandler();

  // Null until the first SetData. The button handlers rely on it being set.
  Ref<GloryActivityTaskData> data;

  BINDINGS(GloryActivityTask_TaskItem, titleText, positionText, bgImage, titleBgImage, canvasGroup, titleBGTrans,
           taskFinish, taskPreparing, taskProgress)
};

class GloryActivityTaskView : public BindableView {
 public:
  Handle<Image> bgMask;
  Handle<Node> outLine, bgTrans, maskDesTrans;
  Handle<Label> titleText;
  Handle<Button> closeButton;
  Handle<KDScrollView> scrollView;

  BINDINGS(GloryActivityTaskView, bgMask, outLine, bgTrans, maskDesTrans, titleText, closeButton, scrollView)
};

// The window around the list. It binds rows on request of the scroll view and runs the opening and
// closing animations.
class GloryActivityTaskUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;
  /// Moves the list to that position, counted from 0.
  void OnShow(int position);
  // Starts the closing animation; the window is really hidden only when that ends.
  void HideThisUI();
  /// Hides the one instance.
  static void HideUI();

  const Handle<GloryActivityTaskView>& View() const { return view; }

 private:
  // Common to both OnShow forms. Without a position the list is not moved.
  void Show(std::optional<int> position);
  void EventGloryActivityTaskRefreshHandler();
  void EventOnCreateScrollViewItemHandler(Node& row);
  void EventOnRefreshScrollViewItemHandler(Node& row, int position);
  void OnCloseButtonClick() { HideThisUI(); }
  void OnBackgroundUnfolded();

  Handle<GloryActivityTaskView> view;
  // Each row the scroll view has created, in order of creation and not of position, because rows
  // are recycled. Entries are tested before use.
  std::vector<Handle<GloryActivityTask_TaskItem>> itemList;
  // True only while Show runs, not for as long as the window is visible.
  bool isShow = false;
  // Set by OnCreate, so that HideUI works without a reference to the window.
  static inline Handle<GloryActivityTaskUICtrl> instance;
};
