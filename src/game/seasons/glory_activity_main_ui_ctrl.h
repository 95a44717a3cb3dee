// The map of the glory season: an island per general chapter and one for the score chapter, the glory level, and
// the ways to the task list, the lottery and the reward track. Nothing opens it yet.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "game/map/input/ui_gesture.h"
#include "tables/rows/chapters.h"
#include "ui/kd_slider.h"
#include "ui/red_dot_component.h"
#include "ui/ui_base.h"

/// The glory level panel.
class GloryInfoComponent : public BindableView {
 public:
  // Brings the level up to date; call it whenever the panel appears, since the events report
  // changes alone.
  void Show();
  void EventGloryActivityLevelChangedHandler();
  void EventGloryActivityIntegralChangedHandler() {}

  Handle<Image> headIconImage;
  Handle<Label> leveltext, expText;
  Handle<KDSlider> expSlider;

 private:
  void OnAwake() override;

  BINDINGS(GloryInfoComponent, headIconImage, leveltext, expText, expSlider)
};

/// One island of the season's map.
class GloryActivityMain_IsLandItem : public BindableView {
 public:
  static constexpr char TAG[] = "GloryActivityMain_IsLandItem ";

  /// With the chapter id, or 0 to close the bubble, and the island's rectangle.
  Event<int, Handle<RectTransform>> Event_GloryActivityLandItemClicked;

  // Sets the kind and the id on which the other methods rely, so it comes first. The id is a
  // chapter's, not the island's position in the list.
  void Init(bool isIntegral, int chapterId);
  // Recomputes haveTask and the markers from the task record; on the score island it does nothing.
  void RefreshUI();
  void OnItemButtonClick();
  void EventGloryActivitySelectedChapterIndexChanged();

  // True does not promise a task record on the score island, where the initial value is never
  // recomputed.
  bool HaveTask() const { return haveTask; }
  int ChapterId() const { return chapterId; }

  // Not bound like the fields below but looked up in OnAwake, so it is empty before that.
  Handle<RectTransform> rectTransform;
  Handle<Button> itemButton;
  /// Their parent is the status holder, shown or hidden as a whole.
  Handle<Node> finish, taskTip, moonCard;
  Handle<Label> desText;

 private:
  void OnAwake() override;

  bool isIntegralChapter = false;
  // Zero until Init, and zero for good on general islands that have no chapter behind them.
  int chapterId = 0;
  // Starts as true for the sake of the score island, whose clicks take the path of an island with
  // a task although RefreshUI skips it.
  bool haveTask = true;

  BINDINGS(GloryActivityMain_IsLandItem, itemButton, finish, taskTip, moonCard, desText)
};

/// The bubble with a general chapter's task.
class GloryActivityChapterDetailComponent : public BindableView {
 public:
  // Raised by the explore button with the id given to the latest Show.
  Event<int> Event_InGloryActivityChapter;

  // The island becomes the bubble's parent, and its height on the map decides on which side the
  // bubble opens.
  void Show(int chapterId, const Handle<RectTransform>& island);
  void Hide();
  void OnExploreButtonClick();

  // Bottom centre, for islands at or below the middle: the bubble stands on the island and grows
  // upward. PivotUp is the top centre, for islands above the middle, where the bubble hangs down.
  Vec2 PivotDown{0.5f, 0};
  Vec2 PivotUp{0.5f, 1};
  // Needs at least two entries in a fixed order: 0 for islands above the middle, 1 for the others.
  // Further entries are just switched off.
  std::vector<Handle<Node>> arrowList;
  Handle<Image> icon;
  Handle<Label> taskDetailText, rewardCountText, taskProgressText, exploreButtonText;
  Handle<Button> exploreButton;

 private:
  void OnAwake() override;

  // Looked up in Show and not in OnAwake, because the first Show runs before the bubble has woken;
  // the same holds for canvasGroup.
  Handle<RectTransform> rectTransform;
  Handle<CanvasGroup> canvasGroup;
  int chapterId = 0;

  BINDINGS(GloryActivityChapterDetailComponent, PivotDown, PivotUp, arrowList, icon, taskDetailText, rewardCountText,
           taskProgressText, exploreButton, exploreButtonText)
};

class GloryActivityMainView : public BindableView {
 public:
  Handle<GloryInfoComponent> gloryInfoComponent;
  Handle<UIGesture> uIGesture;
  Handle<Button> bgButton, taskButton, lotteryButton, closeButton, gloryRewardButton;
  Handle<RedDotComponent> redDotComponent;
  Handle<Node> timeBar;
  // The order matters: the first island gets the first key of the chapter dictionary, and so on.
  // The list may be longer than the season has chapters.
  std::vector<Handle<GloryActivityMain_IsLandItem>> generalLandItemList;
  Handle<GloryActivityMain_IsLandItem> integralLandItem;
  Handle<GloryActivityChapterDetailComponent> chapterDetailComponent;

  BINDINGS(GloryActivityMainView, gloryInfoComponent, uIGesture, bgButton, taskButton, lotteryButton, closeButton,
           gloryRewardButton, redDotComponent, timeBar, generalLandItemList, integralLandItem, chapterDetailComponent)
};

class GloryActivityMainUICtrl : public UIBase {
 public:
  static constexpr char TAG[] = "GloryActivityMainUICtrl ";

  void OnCreate() override;
  void OnShow() override;
  void HideThisUI() { Hide(); }

  // The handle is empty until OnCreate has run.
  const Handle<GloryActivityMainView>& View() const { return view; }

 private:
  void OnBGButtonClick();
  void OnTaskButtonClick();
  void OnCloseButtonClick();
  void OnLotteryButtonClick();
  void OnGloryRewardButtonClick();
  void EventGloryActivityTaskRefreshHandler();
  // Serves the general islands and the score island alike and tells them apart by the id; 0 stands
  // for closing the bubble, and the rectangle is not used then.
  void EventGloryActivityLandItemClickedHanlder(int chapterId, const Handle<RectTransform>& island);
  void EventInGloryActivityChapterHandler(int chapterId);
  bool Dragging() const;

  Handle<GloryActivityMainView> view;
};

// Both start buttons are bound here, though the controller shows one at a time, depending on the
// ticket count.
class GloryActivityIntegralChapterDetailView : public BindableView {
 public:
  Handle<Node> outLine;
  Handle<Label> titleText, desText, diamondStartButtonText, ticketStartButtonText;
  Handle<Image> iconImage;
  Handle<Button> closeButton, diamondStartButton, ticketStartButton;

  BINDINGS(GloryActivityIntegralChapterDetailView, outLine, titleText, desText, iconImage, closeButton,
           diamondStartButton, diamondStartButtonText, ticketStartButton, ticketStartButtonText)
};

/// The score chapter, with its two ways to start.
class GloryActivityIntegralChapterDetailUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;
  void HideThisUI() { Hide(); }

 private:
  void OnCloseButtonClick() override { HideThisUI(); }
  void OnDiamondStartButtonClick();
  void OnTicketStartButtonClick();

  // One row shared by all instances of the window, replaced at each OnShow and null when there is
  // no score chapter. Being inline, it needs no definition in a source file.
  static inline Ref<const LevelTableData> tableData;
  // Set anew in OnShow, before the button's text is made from it; 0 until then.
  int price = 0;
  Handle<GloryActivityIntegralChapterDetailView> view;
};
