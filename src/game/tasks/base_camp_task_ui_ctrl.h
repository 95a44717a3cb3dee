// The base camp's tasks.
#pragma once

#include "ui/ui_base.h"

class BaseCampTaskUICtrl : public UIBase {};
