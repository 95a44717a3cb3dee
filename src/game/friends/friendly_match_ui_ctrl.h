// The friendly matches that guild mates have posted.
#pragma once

#include "ui/ui_base.h"

class FriendlyMatchUICtrl : public UIWindow {};
