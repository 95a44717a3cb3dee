// Offers to repair the local data.
#pragma once

#include "ui/ui_base.h"

class RepairUICtrl : public UIBase {};
