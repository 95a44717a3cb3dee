/*
 * Shows a tab as selected or not, either at once or through tweens that run side by side. Each
 * entry point first calls Stop, because a tween left running would go on overwriting the values
 * that the new state sets. The small figure's positions are offsets from the place of rest read in
 * OnAwake, so that must have run before any of them.
 */
#include "game/chapters/attack/attack_tab.h"

#include "engine/tween/widget_tweens.h"

REGISTER_COMPONENT(AttackTab)

namespace {

constexpr float kQuick = 0.067f;
constexpr float kSlow = 0.167f;
constexpr float kUnselectedScale = 0.9f;
constexpr float kCardBump = 1.05f;
// From the small figure's place of rest.
constexpr Vec2 kOvershoot{10, 0};
constexpr Vec2 kHidingPlace{-72, -50};

Tween Scale(const Handle<Image>& image, float to, float seconds) {
  return Tweens::Scale(image->GetNode(), to, seconds).SetEase(Ease::Linear);
}

Tween Fade(const Handle<Graphic>& graphic, float to, float seconds) {
  return Tweens::Fade(graphic, to, seconds).SetEase(Ease::Linear);
}

}  // namespace

// Sets outright the values that the animations change, so it can cut one short at any point.
void AttackTab::Show(bool selected) {
  Stop();
  selectedImage->SetAlpha(selected);
  unselectedImage->SetAlpha(!selected);
  tabText->SetAlpha(!selected);
  npcBig->GetNode().SetLocalScale(selected ? 1 : kUnselectedScale);
  npcSmall->SetAlpha(selected);
  npcSmall->GetRect().SetAnchoredPosition(restPos_);
  for (const auto& image : {selectedImage, unselectedImage, npcSmall}) image->GetNode().SetLocalScale(1);
}

void AttackTab::PlaySelectedAnimation() {
  Stop();
  npcSmall->GetNode().SetLocalScale(0.8f);
  npcSmall->GetRect().SetAnchoredPosition(restPos_ + kHidingPlace);
  // The selected card waits, still transparent, at the size that the other card grows to, so the
  // swap at the peak shows no jump.
  selectedImage->GetNode().SetLocalScale(kCardBump);
  const auto swapCards = [this] {
    unselectedImage->SetAlpha(0);
    unselectedImage->GetNode().SetLocalScale(1);
    selectedImage->SetAlpha(1);
  };
  selectedTween_1 = Sequence()
                        .Append(Tweens::Scale(npcBig->GetNode(), 1.03f, kSlow))
                        .Join(Tweens::Fade(tabText, 0, kSlow))
                        .Append(Tweens::Scale(npcBig->GetNode(), 1, kSlow));
  // The small figure starts 0.067 s late, passes its place of rest by 10 and then settles back,
  // ending after about 0.4 s.
  selectedTween_2 = Sequence()
                        .AppendInterval(kQuick)
                        .Append(Scale(npcSmall, 1.1f, kSlow))
                        .Join(MoveSmallFigure(kOvershoot, kSlow))
                        .Join(Fade(npcSmall, 1, kSlow))
                        .Append(MoveSmallFigure({0, 0}, kSlow))
                        .Join(Scale(npcSmall, 1, kSlow));
  // The unselected card grows to 1.05, the two change places, and the selected one shrinks to 1,
  // all in about 0.13 s.
  selectedTween_3 = Sequence()
                        .Append(Scale(unselectedImage, kCardBump, kQuick).OnComplete(swapCards))
                        .Append(Scale(selectedImage, 1, kQuick));
}

void AttackTab::PlayUnselectedAnimation(Action swapContents) {
  Stop();
  // The small figure first moves 10 to the right, and the contents are swapped before it heads for
  // the hiding place and fades.
  unselectTween_1 = Sequence()
                        .Append(MoveSmallFigure(kOvershoot, kQuick).OnComplete(std::move(swapContents)))
                        .Append(MoveSmallFigure(kHidingPlace, kQuick))
                        .Join(Fade(npcSmall, 0, kQuick))
                        .Join(Scale(npcBig, kUnselectedScale, kQuick));
  unselectTween_2 = Sequence()
                        .Append(Fade(selectedImage, 0, kSlow))
                        .Join(Fade(unselectedImage, 1, kSlow))
                        .Join(Fade(tabText, 1, kSlow));
}

void AttackTab::Stop() {
  for (Tween* tween : {&unselectTween_1, &unselectTween_2, &selectedTween_1, &selectedTween_2, &selectedTween_3}) {
    // The member is emptied before the kill, so no killed tween stays behind in it.
    std::exchange(*tween, {}).Kill();
  }
}

Tween AttackTab::MoveSmallFigure(Vec2 offset, float seconds) const {
  return Tweens::AnchoredMove(npcSmall->GetNode(), restPos_ + offset, seconds).SetEase(Ease::Linear);
}
