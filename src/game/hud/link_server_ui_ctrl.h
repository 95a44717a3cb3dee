// Blocks the screen while the player waits for the server. Features use `ComUtil::ShowLinkServerUI`.
#pragma once

#include "ui/ui_base.h"

class LinkServerUICtrl : public UIBase {
 public:
  void ShowShopping();
  /// A short wait shows nothing.
  void ShowInteracting();

  void OnShow() override { Stop(); }
  void OnHide() override { Stop(); }

  Handle<Node> shopping, interacting, interactingIcon;
  Handle<Label> shoppingText, interactingText;

 private:
  void ShowDots(const Handle<Label>& label, TextId text, std::size_t dots);
  void Stop();

  Tween textTween_;
  Tween iconTween_;
  Tween reveal_;

  BINDINGS(LinkServerUICtrl, shopping, interacting, interactingIcon, shoppingText, interactingText)
};
