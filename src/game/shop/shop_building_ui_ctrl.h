// The shop of the defence map.
#pragma once

#include "ui/ui_base.h"

class ShopBuildingUICtrl : public UIBase {};
