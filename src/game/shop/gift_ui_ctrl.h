// The gift centre.
#pragma once

#include "ui/ui_base.h"

class GiftUICtrl : public UIBase {};
