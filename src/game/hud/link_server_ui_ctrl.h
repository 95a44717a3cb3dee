// Blocks the screen while the player waits for the server. Features use `ComUtil::ShowLinkServerUI`.
#pragma once

#include <array>
#include <string_view>

#include "ui/ui_base.h"

class LinkServerUICtrl : public UIBase {
 public:
  void ShowShopping();
  /// Blocks taps at once, but shows its plate, icon and text only once the wait has lasted a moment.
  void ShowInteracting();

  void OnShow() override;

  Handle<Node> shopping;
  Handle<Label> shoppingText;
  Handle<Node> interacting, interactingIcon;
  Handle<Label> interactingText;
  /// The plate under the icon and the text, which comes with them.
  Handle<Node> interactingPlate;

 private:
  /// Added to the waiting text in turn.
  static constexpr std::array<std::string_view, 4> pointArray{"", ".", "..", "..."};

  void OnUpdate() override;
  void ShowDots(const Handle<Label>& label, TextId text);
  void SpinIcon();

  /// Since the interacting form was shown.
  float interactingTimer = 0;
  bool showInteracting = false;
  std::size_t index = 0;
  Tween textTween;
  Tween iconTween;

  BINDINGS(LinkServerUICtrl, shopping, shoppingText, interacting, interactingIcon, interactingText, interactingPlate)
};
