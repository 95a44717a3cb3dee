/*
 * Hands out layer numbers by position in a fixed table of 32 names.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>

#include "base/debug.h"

namespace Layers {
namespace {

auto& Names() {
  static std::array<std::string, 32> names{"Default"};
  return names;
}

}  // namespace

int FromName(std::string_view name) {
  // Names fill the table from the front and are never removed, so the first empty slot proves the
  // name is new. The first new name gets 1, and its mask is 2.
  const auto place = std::ranges::find_if(Names(), [name](const auto& used) { return used == name || used.empty(); });
  if (place == Names().end()) {
    Debug::LogError(Format("There is no room for the render layer {0}", name));
    return kDefault;
  }
  if (place->empty()) *place = name;
  return static_cast<int>(place - Names().begin());
}

// Throws `std::out_of_range` outside 0 to 31; a number not yet given out has an empty name.
const std::string& NameOf(int layer) { return Names().at(layer); }

LayerMask Mask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (const std::string_view name : names) mask |= LayerMask{1} << FromName(name);
  return mask;
}

}  // namespace Layers
