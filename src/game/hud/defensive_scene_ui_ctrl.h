// The HUD of the defence map.
#pragma once

#include "ui/ui_base.h"

class DefensiveSceneUICtrl : public UIBase {};
