// A tab of a horizontal list whose highlight slides over from the tab that was chosen before: `<SlidingTab>`.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/tween/tween.h"
#include "ui/kd_scroll_view.h"
#include "ui/red_dot_component.h"

class SlidingTab : public KDScrollViewItem {
 public:
  /// Moves the tabs in view from one choice to the next.
  static void SetChoiceAnimation(const KDScrollView& strip, int lastIndex, int choiceIndex);

  /// Takes its look at once, unless it is on its way there.
  void ShowChoice(int choiceIndex);

  /// Hidden while the tab is the chosen one.
  Handle<Button> tabButton;
  Handle<Image> iconImage;
  // Of the monsters' tabs.
  Handle<Image> qualityImage, qualityBoxImage;
  Handle<RedDotComponent> redDotComponent;
  // Of the codex's tabs.
  Handle<Node> redDot, padlock;

 private:
  Vec2 RestPosition(int choiceIndex) const;
  void ShowLook(bool chosen);
  void SlideHighlightFrom(const SlidingTab& origin, bool leftwards, bool stretch);
  void RestHighlight();

  Tween slide_;
  float idleAlpha = 1;
  Handle<CanvasGroup> body;
  Handle<RectTransform> tipMoveTransform, tipMoveImage;
  BINDINGS(SlidingTab, tabButton, iconImage, qualityImage, qualityBoxImage, redDotComponent, redDot, padlock, idleAlpha,
           body, tipMoveTransform, tipMoveImage)
};
