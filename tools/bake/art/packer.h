// Places rectangles on the pages of an atlas.
#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace bake {

constexpr int kMaxPageSize = 2048;
/// Each sprite's edge is repeated this far, so that smaller mipmap levels take in nothing from its neighbours.
constexpr int kBleed = 4;
constexpr int kMaxSpriteSize = kMaxPageSize - 2 * kBleed;

struct Packing {
  struct Place {
    std::size_t page = 0;
    glm::ivec2 corner{0};
  };

  std::vector<glm::ivec2> pageSizes;
  /// In the order of the sizes given.
  std::vector<Place> places;
};

Packing Pack(std::span<const glm::ivec2> sizes);

}  // namespace bake
