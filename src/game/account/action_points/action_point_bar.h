// The action points and the time until the next one: `<ActionPointBar/>`.
#pragma once

#include "ui/bindable_view.h"

class ActionPointBar : public BindableView {
 public:
  /// Whenever its screen is shown.
  void Show();

  /// The two pages of the attack screen, which sets them. Analytics tell on which the tip was opened.
  Handle<Node> pveContent, pvpContent;

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void ShowCount();
  void ShowTip();

  Handle<Label> apCountText, apCountTimerText;
  Handle<Image> sliderValue;
  Handle<Button> tipButton;
  Handle<Node> tipTrans;
  BINDINGS(ActionPointBar, apCountText, apCountTimerText, sliderValue, tipButton, tipTrans)
};
