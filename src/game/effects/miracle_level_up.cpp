#include "game/effects/miracle_level_up.h"

REGISTER_COMPONENT(MiracleLevelUp)
