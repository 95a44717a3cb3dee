// Offers the video that opens an advertising box.
#pragma once

#include "ui/ui_base.h"

class MapObject;

class AdsBoxUICtrl : public UIBase {
 public:
  void OnShow(Loan<MapObject> box);
};
