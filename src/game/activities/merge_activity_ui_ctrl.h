// The merge event's screen.
#pragma once

#include "ui/ui_base.h"

class MergeActivityUICtrl : public UIBase {};
