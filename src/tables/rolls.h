// Turns table columns into outcomes: weighted output lists (see weighted_list.h) and ranges.
//
// A malformed list, a missing Loot row or an endless chain of Loot rows is logged and gives id 0, which is no row.
// An empty list gives the same without a word. Callers skip that output.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tables/rows/items.h"
#include "tables/rows/map_events.h"

/// Chances, weights and coefficients in the tables are parts of this.
inline constexpr int kTenThousand = 10000;

namespace TableDataMgr {

/// One map-object id. Each candidate gets its own draw from 0 to 9999, and the first whose weight reaches it wins.
int RandomOneOutput_DifferentProbability(std::string_view output);
/// The row of such a roll.
Ref<const MapObjectTableData> RandomOutput(std::string_view output);
/// As RandomOutput, with every candidate's chance lowered by `addition`, a fraction of 1. Loot rows roll as usual.
Ref<const MapObjectTableData> RandomOutput_GloryActivityLotteryProbability(std::string_view output, float addition);
/// Several rolls, summed by id in the order of first appearance. A roll of 0, the default of a list that names none, or
/// a failed roll, counts like any id: what 0 stands for is the caller's to say.
std::vector<Article> RandomOutputs_DifferentProbability(std::string_view output, int count);
std::vector<Article> RandomOutputs_DifferentProbability(std::string_view output, const std::optional<Range>& range);

/// One id from pairs of id and weight that share a single draw; 0 when the draw passes them all, or for a lone pair.
int RandomOneOutput_SameProbability(std::string_view target);
std::vector<Article> RandomOutputs_SameProbability(std::string_view output, int count);
std::vector<Article> RandomOutputs_SameProbability(std::string_view output, const std::optional<Range>& range);

// Each of these gives 0 for an absent range.

/// A whole number from min to max, both included. Also serves as the closed count.
int GetRandomValue(const std::optional<Range>& range);
/// A whole number from min up to, but without, max; min when the two are equal.
int GetOpenCount(const std::optional<Range>& range);
float GetRandomValueFloat(const std::optional<Range>& range);

/// What one tap of a producer's row rolls in objects, each as it is rolled, one at a time: its main output, then the
/// others if their first roll comes up, then the extra one at its chance. Whether the row gives objects at all is the
/// caller's to say.
std::vector<Article> TapObjectRolls(const TapEventTableData& rule);

}  // namespace TableDataMgr
