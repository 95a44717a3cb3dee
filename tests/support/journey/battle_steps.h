// What a journey reads of a battle.
#pragma once

#include <string>

/// Every hit of the battle, and where and how each unit ended: equal for a battle and its replay.
std::string BattleOutcome();
