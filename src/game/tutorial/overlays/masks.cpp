// The masks that keep presses from the game during a step, and the marks that show where to press.
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"
#include "engine/tween/widget_tweens.h"
#include "game/tutorial/novice_guide_system.h"
#include "game/tutorial/overlays/novice_guide_ui.h"
#include "tables/table_data_mgr.h"

namespace {

class GuideMask : public NoviceGuideUI {
 protected:
  void OnAwake() override { maskButton->onClick.Add(this, &GuideMask::OnPress); }
  virtual void OnPress() {
    if (Row().nextStepUnlockType == NoviceGuideSystem::kCompletedByMask) ForwardIfCurrent();
  }

 private:
  Handle<Button> maskButton;
  BINDINGS(GuideMask, maskButton)
};

/// Tells a player who hesitates to tap.
class NoviceGuideUI_Mask : public GuideMask {
 public:
  void Show(int step) override {
    GuideMask::Show(step);
    timer_ = 0;
    canTimer_ = describe->GetNode().ActiveInHierarchy();
    describe->SetActive(false);
  }

 private:
  static constexpr float kHintDelay = 3;

  void OnUpdate() override {
    if (!canTimer_ || (timer_ += Time::Delta()) < kHintDelay) return;
    canTimer_ = false;
    describe->SetActive(true);
    pulse_ = Tweens::Scale(describe->GetNode(), 1.2f, 0.8f)
                 .SetEase(Ease::InOutQuad)
                 .SetLoops(Tween::kForever, LoopType::Yoyo);
  }

  void OnPress() override {
    GuideMask::OnPress();
    pulse_.Kill();
    describe->GetNode().SetLocalScale(1);
  }

  Handle<Label> describe;
  bool canTimer_ = false;
  float timer_ = 0;
  Tween pulse_;
  BINDINGS(NoviceGuideUI_Mask, describe)
};

/// Fades in and out.
class NoviceGuideUI_Mask_1 : public GuideMask {
 public:
  void Show(int step) override {
    GuideMask::Show(step);
    Group()->SetAlpha(0);
    fade_ = Tweens::Fade(Group(), 1, 0.4f);
  }

  void Hide() override {
    fade_.Kill();
    fade_ = Tweens::Fade(Group(), 0, 0.5f).OnComplete(Guarded(this, [this] { Close(); }));
  }

  void Close() override {
    SetActive(false);
    fade_.Kill();
    Group()->SetAlpha(1);
  }

 private:
  Handle<CanvasGroup> Group() const { return GetComponent<CanvasGroup>(); }

  Tween fade_;
};

/// Whatever points at something; its layout draws it.
class NoviceGuideUI_Hand : public NoviceGuideUI {};

/// Slides its node from one anchored position to another, again and again.
class MoveGestureAnimation : public Widget {
  void OnStart() override {
    GetRect().SetAnchoredPosition(startValue);
    Tweens::AnchoredMove(GetNode(), endValue, 1).SetEase(Ease::Linear).SetLoops(Tween::kForever).SetDelay(0.2f);
  }

  Vec2 startValue{0}, endValue{0};
  BINDINGS(MoveGestureAnimation, startValue, endValue)
};

}  // namespace

REGISTER_COMPONENT(NoviceGuideUI_Mask)
REGISTER_COMPONENT(NoviceGuideUI_Mask_1)
REGISTER_COMPONENT(NoviceGuideUI_Hand)
REGISTER_COMPONENT(MoveGestureAnimation)
