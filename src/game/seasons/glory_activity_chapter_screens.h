// The screens of the glory season's chapters: the heads-up screens of a general chapter and of the score chapter,
// the popups that end a chapter, and the one that ends the season.
#pragma once

#include "game/chapters/screens/chapter_scene_widgets.h"
#include "game/hud/supply_bars.h"
#include "game/hud/widgets/small_widgets.h"
#include "ui/kd_slider.h"
#include "ui/ui_base.h"

// A forward declaration is enough here, because TaskData appears just as the type parameter of a
// Ref in a parameter nobody dereferences.
class TaskData;

// Holds widget handles and no logic. The controller below reaches the screen's nodes through it,
// so a widget added here has to be named in BINDINGS as well, as the present ones are.
class GloryActivityGeneralChapterView : public BindableView {
 public:
  Handle<Node> outLine, taskDetailSceneObject;
  Handle<Button> exitButton, taskButton, shopButton;
  Handle<KDSlider> taskSlider;
  Handle<Image> taskIcon;
  Handle<Label> taskDesText, taskProgressText;
  Handle<DiamondBarComponent> diamondBar;
  Handle<ChapterSceneView_ObjectInfoComponent> objectInfoComponent;

  BINDINGS(GloryActivityGeneralChapterView, outLine, exitButton, taskButton, taskSlider, taskDetailSceneObject,
           taskIcon, taskDesText, taskProgressText, shopButton, diamondBar, objectInfoComponent)
};

/// A general chapter, with its task.
class GloryActivityGeneralChapterUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;
  void RefreshTask();
  void EventUpdateTaskProgressHandler(int /*index*/, const Ref<TaskData>& /*task*/) {}

  // Hands out the member itself, not a copy: a caller that keeps the reference sees later changes
  // of the handle and must not outlive the controller.
  const Handle<GloryActivityGeneralChapterView>& View() const { return view; }

 private:
  void OnTaskButtonClick();
  void OnShopButtonClick();
  void OnExitButtonClick();

  Handle<GloryActivityGeneralChapterView> view;
};

/// The chapter's task is done.
class GloryActivityGeneralChapterTaskCompleteUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  // Replaces UIWindow's OnShow without calling it, so whatever the base class does at that point
  // does not happen for this popup. The empty OnHide has the same effect on hiding.
  void OnShow() override {}
  void OnHide() override {}
  void HideThisUI() { Hide(); }

 private:
  // Closing and cancelling end in the same Leave and differ just in the text handed over for the
  // log, so a change to how the popup is left belongs in Leave.
  void OnCloseButtonClick() override { Leave("Chapter ----->>>> ChapterResetView - CloseButton Click!!!"); }
  void OnCancelButtonClick() { Leave("Chapter ----->>>> ChapterResetView - CancelButton Click!!!"); }
  void Leave(const char* logText);

  // The same view type serves the three popups of this header that have no view of their own; a
  // change to PopUpCommonView reaches all three.
  Handle<PopUpCommonView> view;
};

/// Whether to leave the chapter.
class GloryActivityChapterExitConfirmUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override {}
  void OnHide() override {}
  void HideThisUI() { Hide(); }

  const Handle<PopUpCommonView>& View() const { return view; }

 private:
  // The close button counts as the answer no: it runs the cancel path, so dismissing the popup
  // this way does not confirm the exit.
  void OnCloseButtonClick() override { OnCancelButtonClick(); }
  void OnCancelButtonClick();
  void OnConfirmButtonClick();

  Handle<PopUpCommonView> view;
};

class GloryActivityIntegralChapterView : public BindableView {
 public:
  Handle<Button> exitButton, shopButton;
  Handle<ChapterSceneView_TimeBar> timeBar;
  Handle<DiamondBarComponent> diamondBarComponent;
  Handle<ChapterSceneView_ObjectInfoComponent> objectInfoComponent;
  Handle<Node> countDownTran;
  Handle<Label> countDownText;

  BINDINGS(GloryActivityIntegralChapterView, exitButton, shopButton, timeBar, diamondBarComponent, objectInfoComponent,
           countDownTran, countDownText)
};

/// The score chapter, which starts after a countdown.
class GloryActivityIntegralChapterUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;
  void EventUIShowHandler(UIBase& screen);
  void EventUIHideHandler(UIBase& screen);

  const Handle<GloryActivityIntegralChapterView>& View() const { return view; }

 private:
  void OnUpdate() override;
  void OnShopButtonClick();
  void OnExitButtonClick();

  Handle<GloryActivityIntegralChapterView> view;
  // The initializer runs once per controller object, not once per show. When the screen is shown
  // again, the field holds whatever the last run left in it unless code sets it anew; the same
  // goes for mTime.
  float countDown = 3;
  float mTime = 0;
};

class GloryActivityIntegralChapterOverView : public BindableView {
 public:
  Handle<Node> outLine, reward2;
  Handle<Label> titleText, contentText, buyButtonText, freeText, timeCountText;
  Handle<Button> buyButton, closeButton;

  BINDINGS(GloryActivityIntegralChapterOverView, outLine, titleText, contentText, buyButton, buyButtonText, closeButton,
           freeText, timeCountText, reward2)
};

/// The score chapter's time is up; more can be bought.
class GloryActivityIntegralChapterOverUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;
  // The default argument lets the method double as an event handler, which receives an amount, and
  // as a plain refresh called without one.
  void EventDiamondChangedHandler(int change = 0);
  void HideThisUI() { Hide(); }

 private:
  void OnCloseButtonClick() override;
  void OnBuyButtonClick();

  Handle<GloryActivityIntegralChapterOverView> view;
};

/// The season is over.
class GloryActivityFinishUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override {}
  void OnHide() override {}
  void HideThisUI() { Hide(); }

 private:
  // Closing goes through Finish, as there is no separate way out here: the close button cannot
  // dismiss the popup without running it.
  void OnCloseButtonClick() override { Finish(); }
  void Finish();

  Handle<PopUpCommonView> view;
};
