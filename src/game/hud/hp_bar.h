// The hit points of a unit that is under attack.
#pragma once

#include "engine/scene/component.h"

class HpBar : public Component {};
