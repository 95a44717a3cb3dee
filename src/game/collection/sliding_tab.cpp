/*
 * Moves a strip of tabs from one choice to the next. SetChoiceAnimation tweens the panels aside
 * and lets the chosen tab slide its highlight in from the tab chosen before, while ShowChoice puts
 * a tab into the same resting state at once. The two can overlap, so ShowChoice leaves a moving
 * panel or highlight alone.
 */
#include "game/collection/sliding_tab.h"

#include "engine/canvas/rect_transform.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"

namespace {

constexpr float kSideStep = 6;
constexpr float kSideStepSeconds = 0.2f;
constexpr Vec2 kHighlightHome{0, 6.50705f};
constexpr float kHighlightHalfWidth = 66;

}  // namespace

void SlidingTab::SetChoiceAnimation(const KDScrollView& strip, int lastIndex, int choiceIndex) {
  const std::vector<Handle<SlidingTab>> tabs = strip.ItemList<SlidingTab>();
  for (const Handle<SlidingTab>& tab : tabs) {
    tab->ShowLook(tab->Index() == choiceIndex);
    Tweens::Kill(tab->panel->GetNode());
    Tweens::AnchoredMove(tab->panel->GetNode(), tab->RestPosition(choiceIndex), kSideStepSeconds);
  }
  const Handle<SlidingTab> chosen = strip.GetItem<SlidingTab>(choiceIndex);
  if (!chosen || choiceIndex == lastIndex) return;
  const bool leftwards = choiceIndex < lastIndex;
  const Handle<SlidingTab> last = strip.GetItem<SlidingTab>(lastIndex);
  // If the old tab is not in the list, the highlight enters from the end on its side: going from 1
  // to 4, from the first tab listed.
  const Handle<SlidingTab> edge = leftwards ? tabs.back() : tabs.front();
  chosen->SlideHighlightFrom(last ? *last : *edge, leftwards, static_cast<bool>(last));
}

void SlidingTab::ShowChoice(int choiceIndex) {
  ShowLook(Index() == choiceIndex);
  if (Tweens::IsTweening(panel->GetNode())) return;
  panel->SetAnchoredPosition(RestPosition(choiceIndex));
  if (!slide_) RestHighlight();
}

Vec2 SlidingTab::RestPosition(int choiceIndex) const {
  if (Index() == choiceIndex) return Vec2(0);
  // With tab 2 chosen, tab 1 rests at -6 and tab 3 at 6.
  return {Index() < choiceIndex ? -kSideStep : kSideStep, 0};
}

void SlidingTab::SlideHighlightFrom(const SlidingTab& origin, bool leftwards, bool stretch) {
  using ComUtil::FT;
  slide_.Complete();
  GetNode().SetAsFirstSibling();
  tipMoveTransform->GetNode().SetPosition(origin.tipMoveTransform->GetNode().Position());
  // The pivot goes to the leading edge, so stretching trails behind. The offset of half the width
  // cancels the shift that the new pivot would cause.
  tipMoveImage->SetPivot({leftwards ? 0 : 1, 0.5f});
  tipMoveImage->SetAnchoredPosition({leftwards ? -kHighlightHalfWidth : kHighlightHalfWidth, 0});

  Node& image = tipMoveImage->GetNode();
  const Sequence slide;
  if (stretch) slide.Append(Tweens::ScaleX(image, 1.2f, 3 * FT));
  slide_ = slide.Append(Tweens::AnchoredMove(tipMoveTransform->GetNode(), kHighlightHome, 2 * FT))
               .Append(Tweens::ScaleX(image, 0.8f, 3 * FT))
               .Append(Tweens::ScaleX(image, 1, 6 * FT))
               .SetEase(Ease::InOutSine)
               .OnComplete(Guarded(this, [this] { RestHighlight(); }));
}

// Undoes the pivot and offset of a slide, which has brought the scale back to 1 by then.
void SlidingTab::RestHighlight() {
  tipMoveImage->SetPivot(Vec2(0.5f));
  tipMoveImage->SetAnchoredPosition(Vec2(0));
  tipMoveTransform->SetAnchoredPosition(kHighlightHome);
}
