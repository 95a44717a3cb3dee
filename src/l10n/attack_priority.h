// Words for what a unit attacks first.
#pragma once

#include <string>

namespace ComUtil {

/// One text for each kind in a set of `CombatUnitEnum` bits.
std::string AttackPriority(int attackPriority);

}  // namespace ComUtil
