// The shop.
#pragma once

#include "ui/ui_base.h"

class ShopUICtrl : public UIBase {};
