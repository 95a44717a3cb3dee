// The one source of chance, which tests seed. Main thread only.
#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "base/geometry.h"

namespace Random {

void Seed(std::uint64_t seed);

/// In [min, max); an empty range gives `min`.
int Range(int min, int max);
/// Between the two bounds, both of which can come out.
float Range(float min, float max);
/// In [0, 1].
float Value();
Vec2 InsideUnitCircle();

/// One element of a list that is not empty.
template <class List>
auto Pick(const List& list) {
  if (std::empty(list)) throw std::out_of_range("Random::Pick from an empty list");
  return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
}

template <class List>
void Shuffle(List& list) {
  for (int i = static_cast<int>(std::size(list)); i > 1; --i) std::swap(list[i - 1], list[Range(0, i)]);
}

}  // namespace Random
