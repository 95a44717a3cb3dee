// Tells the player that the account is banned.
#pragma once

#include "ui/ui_base.h"

class BlockedUICtrl : public UIBase {};
