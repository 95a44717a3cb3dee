// The codex.
#pragma once

#include "ui/ui_base.h"

class MuseumUICtrl : public UIBase {
 public:
  void OnShow(int tab, int typeIndex, int itemIndex);
};
