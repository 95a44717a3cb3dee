// Covers the defence map while another player attacks it.
#pragma once

#include "ui/ui_base.h"

class BeAttackingUICtrl : public UIBase {};
