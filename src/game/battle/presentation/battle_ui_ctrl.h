// The screen of a battle.
#pragma once

#include "ui/ui_base.h"

class BattleUICtrl : public UIBase {};
