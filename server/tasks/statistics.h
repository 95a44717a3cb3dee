// A user's lifetime totals, from which some tasks start. Whoever handles the deed counts it here.
#pragma once

#include "server/feature.h"

namespace Statistics {

/// To be changed in place: `Statistics::Of(user, config::NumberOfRuinsRepaired) += 1`.
inline uint64_t& Of(const User& user, int statistic) {
  return (*user.Record<server::StatisticsSaveData>().mutable_data()->mutable_statistics())[statistic];
}

}  // namespace Statistics
