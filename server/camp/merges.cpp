// What a merge of so many objects yields by the rows, as the client counts and rolls it.

#include <cmath>

#include "server/camp/camp.h"
#include "server/feature.h"

namespace Camp {
namespace {

constexpr int kGroupSize = 3;

/// The ids and the most items of one roll of a merge row.
Yield OneRoll(const MergeEventTableData& rule) {
  Yield roll;
  roll.Allow(rule.targetId, 1);
  // Only the first tier that hits gives its items, and only with a rate above 0.
  int64_t mostExtras = 0;
  const std::tuple<int, const std::optional<Range>&, const NullableText&> tiers[] = {
      {rule.extraRate1, rule.extraItemCount1, rule.extraItems1},
      {rule.extraRate2, rule.extraItemCount2, rule.extraItems2},
      {rule.extraRate3, rule.extraItemCount3, rule.extraItems3}};
  for (const auto& [rate, count, items] : tiers) {
    if (rate <= 0) continue;
    Yield tier;
    tier.Allow(items, MostOpen(count));
    for (const auto& [id, most] : tier.each) roll.each[id] = std::max(roll.each[id], most);
    mostExtras = std::max(mostExtras, tier.most);
  }
  roll.most += mostExtras;
  const int offers = rule.specialTriggerRate > 0 ? 1 + (rule.extraSpecialTriggerRate > 0 ? 1 : 0) : 0;
  roll.Allow(rule.discountItem, offers);
  return roll;
}

}  // namespace

MergeCounts CountsOfMerge(int participants) {
  const int c = participants;
  return {.rolls = (c % 5) / 3 + 2 * (c / 5), .leftover = c <= 4 ? c % 3 : ((c - 3) % 5) / 4};
}

int MergeExp(int level, int count) {
  constexpr float kLift = 0.1f;  // so that a whole product gives one more
  const float exponent = static_cast<float>(ConstValue(GameConst::kMergeExpExponent)) / 10000;
  const float levelFactor = std::pow(static_cast<float>(level), exponent);
  const auto perGroup = static_cast<float>(ConstValue(GameConst::kMergeExpFactor));
  return static_cast<int>(std::ceil(levelFactor * static_cast<float>(count / kGroupSize) * perGroup + kLift));
}

bool MergesWith(int mergedId, int otherId) {
  if (mergedId == otherId) return true;
  const auto rule = TableDataMgr::TryGetSingleMergeEventTableData(mergedId);
  return rule && std::ranges::count(rule->mergeList, otherId) > 0;
}

Yield MergeYield(const MergeEventTableData& rule, int rolls) {
  const Yield roll = OneRoll(rule);
  Yield all;
  for (const auto& [id, most] : roll.each) all.each[id] = most * rolls;
  all.most = roll.most * rolls;
  return all;
}

}  // namespace Camp
