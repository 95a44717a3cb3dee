// Asks for a name and an identity number, or tells a minor that play is not allowed now.
#pragma once

#include "ui/ui_base.h"

class RealNameUICtrl : public UIBase {};
