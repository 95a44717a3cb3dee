// What the content tables allow a map to hold, and so what a client may claim to have found on it.
#pragma once

#include <set>
#include <string_view>

namespace Outcomes {

/// The objects and supplies that a weighted output list can give, through its Loot rows.
std::set<int> OfList(std::string_view list);

/// These objects and all that they can turn into or give on a map, by any chain of merges, taps, spawns, harvests,
/// charges, feeds, deaths and opened boxes. A generous bound: a whole chain counts once one of it is there.
std::set<int> Closure(std::set<int> objects);

}  // namespace Outcomes
