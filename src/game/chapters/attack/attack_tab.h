// A tab of the attack screen: a card with a large figure, whom a small one joins while the tab is selected.
#pragma once

#include "engine/tween/tween.h"
#include "ui/bindable_view.h"

class AttackTab : public BindableView {
 public:
  /// At once.
  void Show(bool selected);
  void PlaySelectedAnimation();
  /// `swapContents` runs as the small figure turns to leave.
  void PlayUnselectedAnimation(Action swapContents);

 private:
  void OnAwake() override { restPos_ = npcSmall->GetRect().AnchoredPosition(); }
  void Stop();
  Tween MoveSmallFigure(Vec2 offset, float seconds) const;

  Vec2 restPos_{0};
  /// The running parts of the animation of leaving and of that of entering; empty when idle.
  Tween unselectTween_1, unselectTween_2;
  Tween selectedTween_1, selectedTween_2, selectedTween_3;

  Handle<Image> selectedImage, unselectedImage, npcBig, npcSmall;
  Handle<Label> tabText;
  BINDINGS(AttackTab, selectedImage, unselectedImage, npcBig, npcSmall, tabText)
};
