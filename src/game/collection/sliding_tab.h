// A tab of a horizontal list whose highlight slides over from the tab that was chosen before. The monster collection
// and the codex derive their tabs from it, each with its own button and look of the chosen tab.
#pragma once

#include "engine/tween/tween.h"
#include "ui/kd_scroll_view.h"

class SlidingTab : public KDScrollViewItem {
 public:
  /// Moves the tabs in view from one choice to the next.
  static void SetChoiceAnimation(const KDScrollView& strip, int lastIndex, int choiceIndex);

 protected:
  /// Takes its look at once, unless it is on its way there.
  void ShowChoice(int choiceIndex);
  /// Shows the look of a chosen tab, or of one that can be chosen.
  virtual void ShowLook(bool chosen) = 0;

 private:
  Vec2 RestPosition(int choiceIndex) const;
  void SlideHighlightFrom(const SlidingTab& origin, bool leftwards, bool stretch);
  void RestHighlight();

  Tween slide_;
  /// The body, which steps aside when the tab is not chosen.
  Handle<RectTransform> panel;
  Handle<RectTransform> tipMoveTransform, tipMoveImage;
  BINDINGS(SlidingTab, panel, tipMoveTransform, tipMoveImage)
};
