// The player's friends.
#pragma once

#include "ui/ui_base.h"

class FriendUICtrl : public UIBase {};
