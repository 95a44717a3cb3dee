// An on/off switch whose knob slides.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/tween/tween.h"
#include "ui/bindable_view.h"

class SwitchButton : public BindableView {
 public:
  /// A listener may put the switch back with `InitState`.
  Event<bool> Event_SwitchButtonClick;

  bool State() const { return state_; }
  /// Without animation.
  void InitState(bool state);
  void SetState(bool state);

 private:
  void OnAwake() override;
  void OnClick();
  void ShowFace(bool state);

  Handle<Button> switchButton;
  Handle<Image> switchImage;
  Handle<Label> nameText;
  Handle<CanvasGroup> switchGroup;
  Tween mySequence_;
  bool state_ = false;
  BINDINGS(SwitchButton, switchButton, switchImage, nameText, switchGroup)
};
