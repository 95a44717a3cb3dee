// Tells the player that the game has to be started again.
#pragma once

#include "ui/ui_base.h"

class RestartGameUICtrl : public UIBase {};
