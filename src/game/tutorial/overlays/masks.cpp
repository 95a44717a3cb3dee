// The masks that keep presses from the game during a step, and the marks that show where to press.
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"
#include "engine/tween/widget_tweens.h"
#include "game/tutorial/novice_guide_system.h"
#include "game/tutorial/overlays/novice_guide_ui.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"

namespace {

class GuideMask : public NoviceGuideUI {
 protected:
  void OnAwake() override { maskButton->onClick.Add(this, &GuideMask::OnPress); }
  virtual void OnPress() {
    // A player who taps before the words of the step have shown is shown them first.
    bool unfolded = false;
    for (const auto& piece : GetNode().Parent()->GetComponentsInChildren<NoviceGuideUI>()) unfolded |= piece->Unfold();
    if (unfolded) return;
    if (NoviceGuideSystem::GetGuide(guide)->completeType == NoviceGuideSystem::CompleteType_2) ForwardIfCurrent();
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
    timer = 0;
    canTimer = describe->GetNode().ActiveInHierarchy();
    describe->SetActive(false);
  }

 private:
  static constexpr float kHintDelay = 3;

  void OnUpdate() override {
    if (!canTimer || (timer += Time::Delta()) < kHintDelay) return;
    canTimer = false;
    describe->SetActive(true);
    describeAnimation = Tweens::Scale(describe->GetNode(), 1.2f, 0.8f)
                            .SetEase(Ease::InOutQuad)
                            .SetLoops(Tween::kForever, LoopType::Yoyo);
  }

  void OnPress() override {
    GuideMask::OnPress();
    describeAnimation.Kill();
    describe->GetNode().SetLocalScale(1);
  }

  Handle<Label> describe;
  bool canTimer = false;
  float timer = 0;
  Tween describeAnimation;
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

// Marks that their layout draws: the pointing hand, and the area that takes the press.
class NoviceGuideUI_Hand : public NoviceGuideUI {};
class NoviceGuideUI_ActualClickRange : public NoviceGuideUI {};
/// The drawn area, which the tutorial itself never shows or hides.
class NoviceGuideUI_ShowClickRange : public Component {};

/// The last hint of the first fight's guide.
class NoviceGuideUI_15020 : public NoviceGuideUI {
 public:
  void Show(int step) override {
    NoviceGuideUI::Show(step);
    TextExpansion::SetText(describe, kHint);
  }

 private:
  static constexpr TextId kHint{227000104};

  Handle<Label> describe;
  BINDINGS(NoviceGuideUI_15020, describe)
};

/// Slides its node from one anchored position to another, again and again.
class MoveGestureAnimation : public Widget {
 public:
  void PlayAnimation() {
    tween_.Kill();
    GetRect().SetAnchoredPosition(Start());
    tween_ =
        Tweens::AnchoredMove(GetNode(), endValue, 1).SetEase(Ease::Linear).SetLoops(Tween::kForever).SetDelay(0.2f);
  }

  /// For a layout's own controls; the tutorial never stops the gesture.
  void EndAnimation() {
    tween_.Kill();
    GetRect().SetAnchoredPosition(Start());
  }

 private:
  void OnStart() override { PlayAnimation(); }

  /// A slide that starts on a widget of another screen is measured from the point of the parent to which that widget
  /// is anchored, as a card is to the foot of the screen, so that it starts there at every shape of window.
  Vec2 Start() const {
    const std::optional<Vec2> from = NamedPoint(startAnchor);
    const Handle<RectTransform> parent = GetNode().Parent()->GetComponent<RectTransform>();
    if (!from || !parent) return startValue;
    return startValue + (*from - GetRect().AnchorMin()) * parent->Size();
  }

  Vec2 startValue{0}, endValue{0};
  std::string startAnchor;
  Tween tween_;
  BINDINGS(MoveGestureAnimation, startValue, endValue, startAnchor)
};

}  // namespace

REGISTER_COMPONENT(NoviceGuideUI_Mask)
REGISTER_COMPONENT(NoviceGuideUI_Mask_1)
REGISTER_COMPONENT(NoviceGuideUI_Hand)
REGISTER_COMPONENT(NoviceGuideUI_ActualClickRange)
REGISTER_COMPONENT(NoviceGuideUI_ShowClickRange)
REGISTER_COMPONENT(NoviceGuideUI_15020)
REGISTER_COMPONENT(MoveGestureAnimation)
