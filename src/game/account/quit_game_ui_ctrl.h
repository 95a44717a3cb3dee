// Asks whether to quit, on the back key.
#pragma once

#include "ui/ui_base.h"

class QuitGameUICtrl : public UIBase {};
