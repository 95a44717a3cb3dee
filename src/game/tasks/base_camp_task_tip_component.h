// The badge that counts the tasks and level rewards which wait to be claimed.
#pragma once

#include "ui/red_dot_component.h"

class BaseCampTaskTipComponent : public BindableView {
 public:
  void Show();

 private:
  void OnAwake() override;

  Handle<RedDotComponent> redDotComponent;
  BINDINGS(BaseCampTaskTipComponent, redDotComponent)
};
