// The settings.
#pragma once

#include "ui/ui_base.h"

class SettingUICtrl : public UIBase {};
