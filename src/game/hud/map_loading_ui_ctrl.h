// The screen that covers a map while it is built.
#pragma once

#include "ui/ui_base.h"

class MapLoadingUICtrl : public UIBase {
 public:
  void SetInfo(bool needSlider);
  /// From 0; more than 1 counts as 1.
  void SetMapLoadValue(float progress);
};
