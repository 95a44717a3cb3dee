// The lottery.
#pragma once

#include "ui/ui_base.h"

class LotteryStoreUICtrl : public UIBase {};
