// The HUD's bar of level and experience.
#pragma once

#include "ui/ui_base.h"

class ExpComponentBar : public BindableView {
 public:
  Handle<Button> tipButton;
};
