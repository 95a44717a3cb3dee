// One companion's record.
#pragma once

#include "data.pb.h"

struct VuziEatData {
  VuziEatData(int id, const data::DuvaData& record, bool isSelf, int onlyId);
};
