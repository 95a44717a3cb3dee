// The names under which component classes are registered, for checks that must see all of them.
#pragma once

#include <string_view>
#include <vector>

namespace ComponentNames {

/// Every registered name, in alphabetical order.
std::vector<std::string_view> All();

}  // namespace ComponentNames
