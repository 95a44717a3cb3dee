// Offers the video that opens an advertising balloon.
#pragma once

#include "ui/ui_base.h"

class AdsBalloonUICtrl : public UIBase {};
