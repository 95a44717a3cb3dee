// The HUD of a visit.
#pragma once

#include "ui/ui_base.h"

class VisitOthersUICtrl : public UIBase {};
