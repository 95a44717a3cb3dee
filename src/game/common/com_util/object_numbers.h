// Small sums over the ids and times of map objects.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tables/article.h"

namespace ComUtil {

int GetTrophyBallIdByRarity(int rarity);
/// By the rarest of the items.
int GetTrophyBallId(const std::vector<Article>& items);
/// One number for an object's id and unique id, as the server keys creatures.
std::int64_t SerializeObjectGlobalId(int id, int onlyId);
/// The time, cut to a draw from the range if there is one.
float ConversionRainySeasonTime(float currentTime, const std::optional<Range>& range);

/// For merging so many objects of that level.
int GetMergeExp(int level, int count);

}  // namespace ComUtil
