// The HUD's bar of the gold that waits in the mines.
#pragma once

#include "ui/ui_base.h"

class PreCollectGoldBarComponent : public BindableView {
 public:
  /// Closes its bubble.
  void Clear();

  Handle<Label> countText;
};
