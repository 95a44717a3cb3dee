// Offers the video that opens an advertising box.
#pragma once

#include "ui/ui_base.h"

class AdsBoxUICtrl : public UIBase {};
