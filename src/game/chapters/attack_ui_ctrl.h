// The screen that leads to chapters and to attacks on other players.
#pragma once

#include "ui/ui_base.h"

enum class AttackUIType { PVP, PVE };

class AttackUICtrl : public UIBase {
 public:
  void OnShow(AttackUIType type);
};
