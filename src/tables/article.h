// The two small values that rows, rewards and caches are made of.
#pragma once

#include "base/json_fwd.h"

/// So many of one item: a map object or a currency.
struct Article {
  int id = 0;
  int count = 0;

  bool operator==(const Article&) const = default;
};
DECLARE_JSON_FORM(Article);

/// An interval to draw from; see rolls.h.
struct Range {
  float min = 0;
  float max = 0;

  bool operator==(const Range&) const = default;
};
DECLARE_JSON_FORM(Range);
