// The shop.
#pragma once

#include "ui/ui_base.h"

enum class ShopType { ResourceStore = 2, GiftPackCardStore = 3 };

class ShopUICtrl : public UIBase {
 public:
  void OnShow() override {}
  void OnShow(ShopType page);
};
