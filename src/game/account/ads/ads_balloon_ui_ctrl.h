// Offers the video that opens an advertising balloon.
#pragma once

#include "ui/ui_base.h"

class MapObject;

class AdsBalloonUICtrl : public UIBase {
 public:
  void OnShow(Loan<MapObject> balloon);
};
