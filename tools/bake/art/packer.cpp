#include "bake/art/packer.h"

#include <algorithm>
#include <numeric>

namespace bake {
namespace {

/// Cells start on the pixel grid of the smallest mipmap level.
glm::ivec2 CellOf(glm::ivec2 size) { return (size + 3 * kBleed - 1) / kBleed * kBleed; }

/// Wide enough for the widest cell, and for the page to come out about square.
int PageWidth(std::span<const glm::ivec2> sizes) {
  double area = 0;
  int widest = 0;
  for (const glm::ivec2 size : sizes) {
    area += CellOf(size).x * CellOf(size).y;
    widest = std::max(widest, CellOf(size).x);
  }
  return std::clamp(static_cast<int>(std::sqrt(area) * 1.2), widest, kMaxPageSize);
}

}  // namespace

/// Shelves, tallest first: the sprites of an atlas come in few heights, so little is wasted.
Packing Pack(std::span<const glm::ivec2> sizes) {
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, [&](std::size_t index) { return std::pair(-sizes[index].y, index); });

  Packing packing{{}, std::vector<Packing::Place>(sizes.size())};
  const int width = PageWidth(sizes);
  glm::ivec2 pen(0);
  for (const std::size_t index : order) {
    const glm::ivec2 cell = CellOf(sizes[index]);
    if (pen.x + cell.x > width) pen = {0, packing.pageSizes.back().y};
    if (packing.pageSizes.empty() || pen.y + cell.y > kMaxPageSize) {
      packing.pageSizes.emplace_back(0);
      pen = {0, 0};
    }
    packing.places[index] = {packing.pageSizes.size() - 1, pen + kBleed};
    packing.pageSizes.back() = glm::max(packing.pageSizes.back(), pen + cell);
    pen.x += cell.x;
  }
  return packing;
}

}  // namespace bake
