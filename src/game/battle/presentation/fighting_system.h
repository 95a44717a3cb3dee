// What a battle shows and plays on the map.
#pragma once

#include "base/handle.h"

class HpBar;

namespace FightingSystem {

void RecycleOneHpBar(Handle<HpBar> bar);

}  // namespace FightingSystem
