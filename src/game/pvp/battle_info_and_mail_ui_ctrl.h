// The records of battles, and the mail.
#pragma once

#include "ui/ui_base.h"

enum class BattleInfoAndMailEnum { Defense, Attack, Mail };

class BattleInfoAndMailUICtrl : public UIBase {
 public:
  void OnShow(BattleInfoAndMailEnum page);
};
