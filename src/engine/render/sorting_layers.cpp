/*
 * Gives each layer name a lasting number, its index in both `names` and `ranks`, which therefore
 * must grow together. `SetOrder` changes ranks but never a number already handed out, so renderers
 * can keep theirs.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace SortingLayers {
namespace {

/// By layer. A deque, because `NameOf` hands out references.
std::deque<std::string> names = {"Default"};
std::vector<int> ranks = {0};
std::uint32_t orderVersion = 0;

}  // namespace

int FromName(std::string_view name) {
  const auto layer = std::ranges::find(names, name) - names.begin();
  if (layer == std::ssize(names)) {
    names.emplace_back(name);
    // A new name goes in front of all the others: after ranks 0, 1 and 2 it gets 3.
    ranks.push_back(std::ranges::max(ranks) + 1);
  }
  return static_cast<int>(layer);
}

void SetOrder(std::initializer_list<std::string_view> order) {
  ++orderVersion;
  const int listed = static_cast<int>(order.size());
  // Unlisted layers land beyond the listed ranks and stay in order of first use: with 2 listed,
  // layer 3 gets rank 5. The loop below then overwrites the listed ones.
  for (int layer = 1; layer < std::ssize(ranks); ++layer) ranks[layer] = listed + layer;
  ranks[kDefault] = 0;
  int rank = 0;
  for (const std::string_view name : order) {
    const int layer = FromName(name);
    ranks[layer] = ++rank;
  }
}

const std::string& NameOf(int layer) { return names.at(layer); }

int RankOf(int layer) { return ranks[layer]; }

std::uint32_t OrderVersion() { return orderVersion; }

}  // namespace SortingLayers
