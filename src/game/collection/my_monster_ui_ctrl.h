// The player's monsters.
#pragma once

#include "ui/ui_base.h"

class MyMonsterUICtrl : public UIBase {};
