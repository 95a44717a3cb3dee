// The month cards.
#pragma once

#include "ui/ui_base.h"

class MonthCardUICtrl : public UIBase {};
