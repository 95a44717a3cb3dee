// Drawing one of several table rows by weight.
#pragma once

#include <functional>
#include <vector>

#include "base/random.h"

/// Empty when no row has any weight.
template <class Row, class Weight>
Row DrawByWeight(const std::vector<Row>& rows, Weight weightOf) {
  int total = 0;
  for (const Row& row : rows) total += std::invoke(weightOf, *row);
  int draw = total > 0 ? Random::Range(0, total) : 0;
  for (const Row& row : rows) {
    draw -= std::invoke(weightOf, *row);
    if (draw < 0) return row;
  }
  return {};
}
