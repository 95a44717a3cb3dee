// Describes the guild hall.
#pragma once

#include "ui/ui_base.h"

class GuildBuildInfoUICtrl : public UIBase {};
