// Chooses the monster of a sentry tower.
#pragma once

#include "ui/ui_base.h"

class MapObject;

class TowerLineupUICtrl : public UIBase {
 public:
  void OnShow(Loan<MapObject> mapObject);
};
