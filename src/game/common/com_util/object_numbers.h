// Small sums over the ids, cells and times of map objects.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "base/point.h"
#include "tables/article.h"

namespace ComUtil {

int GetTrophyBallIdByRarity(int rarity);

/// One number for an object's id and unique id, as the server keys creatures.
std::int64_t SerializeObjectGlobalId(int id, int onlyId);
/// The id and the unique id.
std::pair<int, int> DeserializeObjectGlobalId(std::int64_t globalId);

/// One number for a cell.
int SerializePointId(int x, int y);
int SerializePointId(Point point);
Point DeserializePointId(int globalId);

/// The time, cut to a draw from the range if there is one.
float ConversionRainySeasonTime(float currentTime, const std::optional<Range>& range);

}  // namespace ComUtil
