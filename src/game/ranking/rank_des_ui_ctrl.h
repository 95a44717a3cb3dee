// Explains the ranks.
#pragma once

#include "ui/ui_base.h"

class RankDesUICtrl : public UIBase {
 public:
  void OnShow(int trophies);
};
