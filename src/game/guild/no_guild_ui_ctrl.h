// Finds or founds a guild.
#pragma once

#include "ui/ui_base.h"

class NoGuildUICtrl : public UIBase {};
