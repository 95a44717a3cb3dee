/*
 * Shows dialogs through UIMgr and checks their order, their answers, their mask and their
 * animations. A test opens a dialog, lets time run with FinishAnimations, Step or RunFor, and then
 * taps nodes by name or reads their state. The same dialog class may be shown again while it is
 * open, and several tests depend on what happens then.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "support/log_capture.h"
#include "support/ui/interface_test.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/confirm_ui_ctrl.h"

namespace {

using OneButton = CommonDialog_1ButtonUICtrl;
using TwoButtons = CommonDialog_2ButtonUICtrl;
using Screens = InterfaceTest;

TEST_F(Screens, StackByLayerAndStandInTheStackOnce) {
  const auto first = UIMgr::ShowUI<OneButton>();
  const auto second = UIMgr::ShowUI<TwoButtons>();
  const auto tip = UIMgr::ShowUI<ConfirmUICtrl>();
  EXPECT_EQ(first->UICanvas()->SortingOrder(), 1200);
  EXPECT_EQ(second->UICanvas()->SortingOrder(), 1400);
  // The same order as that of `first`, so each layer counts its own dialogs.
  EXPECT_EQ(tip->UICanvas()->SortingOrder(), 1200);

  // Showing an open dialog again moves it to the top of its layer instead of adding it twice:
  // `second` is now below `first`, and its button is covered. The tip stays reachable, as its
  // layer lies above both.
  UIMgr::ShowUI<OneButton>();
  FinishAnimations();
  EXPECT_EQ(UIMgr::CurrentUI().Get(), first.Get());
  EXPECT_TRUE(CanTap("ConfirmUI/okButton"));
  tip->Hide();
  EXPECT_EQ(first->PreviousUI().Get(), second.Get());
  EXPECT_FALSE(CanTap("cancleButton"));

  UIMgr::HideUI<OneButton>();
  EXPECT_FALSE(UIMgr::IsOpen<OneButton>());
  bool cancelled = false;
  second->RefreshUI("Update", "New pictures are ready to download.", "Download", {}, "Later",
                    [&] { cancelled = true; });
  Shot("two_buttons");
  Tap("cancleButton");
  EXPECT_TRUE(cancelled);
  // The answer also closed the dialog, and nothing is left under it, since `first` was taken out
  // before.
  EXPECT_FALSE(UIMgr::CurrentUI());
}

// A screen that has no layout. Its OnShow fails the test, because it must not run when nothing
// could be built.
class UnwrittenUICtrl : public UIBase {
 public:
  void OnShow(int) { ADD_FAILURE(); }
  int filled = 0;
};

TEST_F(Screens, OneWithoutALayoutIsOnlyAWarning) {
  LogCapture log;
  // The result is written to at once, as callers do, so ShowUI has to return an object even here.
  UIMgr::ShowUI<UnwrittenUICtrl>(3)->filled = 1;
  EXPECT_EQ(log.Take().size(), 1u);
  EXPECT_FALSE(UIMgr::IsOpen<UnwrittenUICtrl>());
  UIMgr::ShowUI<OneButton>();
  // Hiding a screen that never opened must do no harm while another one is open.
  UIMgr::HideUI<UnwrittenUICtrl>();
}

TEST_F(Screens, TheFirstAnswerWinsAndMayAskAgainWhileTimeStandsStill) {
  // With a scale of 0 the dialog can open and close only if its animations do not use scaled time.
  Time::SetScale(0);
  std::string answers;
  const auto dialog = UIMgr::ShowUI<ConfirmUICtrl>();
  EXPECT_EQ(dialog->titleText->Text() + dialog->okButtonText->Text() + dialog->cancelButtonText->Text(),
            "确认弹窗确认取消");  // until the asker's own texts come
  dialog->RefreshUI(
      "Sell", "Sell this sapling for 20 gold?",
      [&] {
        answers += "ok ";
        // Asks again from inside the answer, while the first question is still being dealt with.
        UIMgr::ShowUI<ConfirmUICtrl>()->RefreshUI("Sure?", "", [&] { answers += "again"; });
      },
      [&] { answers += "cancel "; });
  FinishAnimations();
  Shot("confirm");
  Tap("okButton");
  // Raised directly, since a tap could be blocked by the closing dialog. This second answer must
  // neither add "cancel " nor close the new question.
  dialog->cacnelButton->onClick.Raise();
  RunFor(1s);
  const Handle<Node> panel = Find("panel");
  // The panel was animated away and back, and has to end at full size and opacity.
  EXPECT_EQ(panel->LocalScale(), Vec3(1));
  EXPECT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 1);
  EXPECT_NEAR(Find("Mask")->GetComponent<Image>()->Alpha(), 0.86f, 0.001f);
  Tap("okButton");
  FinishAnimations();
  EXPECT_EQ(answers, "ok again");
  EXPECT_FALSE(UIMgr::IsOpen<ConfirmUICtrl>());
}

TEST_F(Screens, TheMaskIs2000SquareAndGrowsOnlyToCoverAWiderWindow) {
  for (const Vec2 pixels : {Vec2(1334, 750), Vec2(8192, 270)}) {
    Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    const auto dialog = UIMgr::ShowUI<ConfirmUICtrl>();
    FinishAnimations();
    const Rect screen = dialog->UICanvas()->GetRect().WorldRect();
    const auto mask = Find("ConfirmUI/Mask")->GetComponent<RectTransform>();
    // The union equals the mask only if the mask contains the whole screen.
    EXPECT_EQ(mask->WorldRect().Union(screen), mask->WorldRect()) << pixels.x;
    if (pixels.x < 2000) EXPECT_EQ(mask->Size(), Vec2(2000)) << pixels.x;
    Shot(pixels.x > 2000 ? "mask_wide" : "mask");
    dialog->Hide();
  }
  // The size is global state, so it is put back for the tests that follow.
  Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
}

TEST_F(Screens, APanelSlidesInAndOffTheScreen) {
  using namespace TransformExpansion;
  const auto panel = Templates::InstantiateText(R"(<Screen><Image name="p" size="100"/></Screen>)")->Find("p");
  const auto rect = panel->GetComponent<RectTransform>();
  // The range is set on the returned animation before the first step: y runs from -555 to 20, and
  // after three steps the panel must still be far below its place.
  PlayUIAnimation(panel, UIAnimationEnum::Appear, UIAnimationDirEnum::Up).SetMoveIntervalValue(-555, 20);
  Step(3);
  EXPECT_LT(rect->AnchoredPosition().y, -300);
  FinishAnimations();
  EXPECT_EQ(rect->AnchoredPosition(), Vec2(0, 20));
  PlayUIAnimation(panel, UIAnimationEnum::Hide, UIAnimationDirEnum::Left);
  FinishAnimations();
  // The exit also resets y to 0, although the panel had come to rest at 20.
  EXPECT_EQ(rect->AnchoredPosition(), Vec2(-1434, 0));
  EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
