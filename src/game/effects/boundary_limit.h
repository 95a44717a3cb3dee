// Bands along the edges of the interface, over which a dragged object scrolls the map.
#pragma once

#include <optional>
#include "engine/scene/node.h"

class BoundaryLimit : public Component {
 public:
  /// The position of the band under the pointer, in the interface camera's world.
  static std::optional<Vec3> CheckCanMoveCamer();
};
