// One companion's record.
#pragma once

#include "data.pb.h"

struct VuziEatData {
  VuziEatData(int id, const data::DuvaData& record, bool isSelf, int onlyId);

  /// Whether it has room for a meal.
  bool CanFeed() const;
  /// Whether it is the own companion of the player.
  bool IsSelf() const;
};
