// Blocks the screen while the player waits for the server. Features use `ComUtil::ShowLinkServerUI`.
#pragma once

#include <array>
#include <string_view>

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
  /// Added to the waiting text in turn.
  static constexpr std::array<std::string_view, 4> pointArray{"", ".", "..", "..."};

  void ShowDots(const Handle<Label>& label, TextId text, std::size_t dots);
  void Stop();

  Tween textTween_;
  Tween iconTween_;
  Tween reveal_;

  BINDINGS(LinkServerUICtrl, shopping, interacting, interactingIcon, shoppingText, interactingText)
};
