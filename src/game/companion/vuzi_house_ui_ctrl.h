// The companion's house.
#pragma once

#include "ui/ui_base.h"

class MapObject;

enum class VuziUIType { VuziInfo, VuziSkin, VuziEmotion };

class VuziHouseUICtrl : public UIBase {
 public:
  void SetMapObject(VuziUIType type, Loan<MapObject> mapObject);
};
