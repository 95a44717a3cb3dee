// The laboratory.
#pragma once

#include "ui/ui_base.h"

class LaboratoryUICtrl : public UIBase {};
