// The festival's screen.
#pragma once

#include "ui/ui_base.h"

class SpeciaFestiveUICtrl : public UIBase {};
