// One personal offer.
#pragma once

#include "ui/ui_base.h"

struct CustomizeActivitySqliteData;

class CustomizeActivityUICtrl : public UIBase {
 public:
  void OnShow(Ref<CustomizeActivitySqliteData> offer);
};
