/*
 * Draws random results from the text lists and ranges of table rows. The _DifferentProbability and
 * RandomOutput functions go through Roll, which parses a list, lets Choose pick an output and
 * follows Loot rows until it reaches an object id; the _SameProbability ones walk pairs of numbers
 * against one draw. RollMany sums repeated rolls by id, while TapObjectRolls keeps each result
 * apart.
 */
#include "tables/rolls.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/debug.h"
#include "base/random.h"
#include "tables/weighted_list.h"

namespace TableDataMgr {
namespace {

/// A Loot row may name itself as a candidate, so a chain can be long without being endless.
constexpr int kMaxLootDepth = 256;

int Draw() { return Random::Range(0, kTenThousand); }

int Fail(std::string_view list, std::string_view fault) {
  Debug::LogError(fmt::format("The output list \"{}\" {}", list, fault));
  return 0;
}

WeightedOutputList::Output Choose(const WeightedOutputList& list, int shift) {
  for (const auto& candidate : list.candidates) {
    // Each candidate tried gets a fresh draw, and the first to win ends the search, so order
    // matters. With weight 2500 and shift 500 a candidate wins on draws 0 to 2000; a weight below
    // the shift cannot win.
    if (Draw() + shift <= candidate.weight) return candidate.StandsForDefault() ? list.defaultOutput : candidate;
  }
  return list.defaultOutput;
}

int Roll(std::string_view text, int shift, int depth = 0) {
  if (text.empty() && depth == 0) return 0;
  if (depth > kMaxLootDepth) return Fail(text, "is part of an endless chain of Loot rows");
  const auto list = WeightedOutputList::Parse(text);
  if (!list) return Fail(text, "is malformed");
  const auto output = Choose(*list, shift);
  if (output.IsObject()) return output.id;
  const auto loot = TryGetSingleLootTableData(output.id);
  if (!loot) return Fail(text, fmt::format("names the missing Loot row {}", output.id));
  return Roll(loot->outputItems, 0, depth + 1);
}

Ref<const MapObjectTableData> RowOf(int rolledId) {
  return rolledId == 0 ? nullptr : GetSingleMapObjectTableData(rolledId);
}

// Rolls of 7, 0 and 7 give 7 twice, then 0 once. A count of zero or less gives an empty list.
std::vector<Article> RollMany(int (*roll)(std::string_view), std::string_view list, int count) {
  std::vector<Article> articles;
  for (int i = 0; i < count; ++i) {
    const int id = roll(list);
    if (const auto known = std::ranges::find(articles, id, &Article::id); known != articles.end()) {
      ++known->count;
    } else {
      articles.push_back({id, 1});
    }
  }
  return articles;
}

}  // namespace

int RandomOneOutput_DifferentProbability(std::string_view output) { return Roll(output, 0); }

Ref<const MapObjectTableData> RandomOutput(std::string_view output) { return RowOf(Roll(output, 0)); }

Ref<const MapObjectTableData> RandomOutput_GloryActivityLotteryProbability(std::string_view output, float addition) {
  // An addition of 0.05 becomes a shift of 500; anything finer than one ten-thousandth is cut off.
  return RowOf(Roll(output, static_cast<int>(addition * kTenThousand)));
}

std::vector<Article> RandomOutputs_DifferentProbability(std::string_view output, int count) {
  return RollMany(RandomOneOutput_DifferentProbability, output, count);
}

// The number of rolls is drawn once, before the first of them; an absent range makes it 0 and the
// result empty.
std::vector<Article> RandomOutputs_DifferentProbability(std::string_view output, const std::optional<Range>& range) {
  return RandomOutputs_DifferentProbability(output, GetRandomValue(range));
}

int RandomOneOutput_SameProbability(std::string_view target) {
  const auto numbers = ParseNumberList(target);
  // Tested before the parity check, so a lone number gives 0 without an error in the log.
  if (numbers && numbers->size() < 3) return 0;
  if (!numbers || numbers->size() % 2 != 0) return Fail(target, "is malformed");
  const int draw = Draw();
  int64_t sum = 0;
  for (size_t i = 0; i < numbers->size(); i += 2) {
    sum += (*numbers)[i + 1];
    // With the numbers 11, 3000, 12, 2000, draws 0 to 2999 give 11, 3000 to 4999 give 12 and the
    // rest give 0. The comparison is strict, so a weight of 0 adds no chance.
    if (sum > draw) return (*numbers)[i];
  }
  return 0;
}

std::vector<Article> RandomOutputs_SameProbability(std::string_view output, int count) {
  return RollMany(RandomOneOutput_SameProbability, output, count);
}

std::vector<Article> RandomOutputs_SameProbability(std::string_view output, const std::optional<Range>& range) {
  return RandomOutputs_SameProbability(output, GetRandomValue(range));
}

int GetRandomValue(const std::optional<Range>& range) {
  // The upper bound for whole numbers is exclusive, hence the added 1: a range of 2 to 4 is drawn
  // as Range(2, 5).
  return range ? Random::Range(static_cast<int>(range->min), static_cast<int>(range->max + 1)) : 0;
}

int GetOpenCount(const std::optional<Range>& range) {
  return range ? Random::Range(static_cast<int>(range->min), static_cast<int>(range->max)) : 0;
}

float GetRandomValueFloat(const std::optional<Range>& range) {
  return range ? Random::Range(range->min, range->max) : 0;
}

std::vector<Article> TapObjectRolls(const TapEventTableData& rule) {
  std::vector<Article> rolled;
  const auto roll = [&rolled](std::string_view list, int times) {
    for (; times > 0; --times) {
      // A roll that yields no row adds nothing, so there can be fewer entries than rolls.
      if (const auto row = RandomOutput(list)) rolled.push_back({row->id, 1});
    }
  };
  if (!rule.mainOutput.empty()) roll(rule.mainOutput, GetRandomValue(rule.mainOutputCount));
  // This first roll only decides whether the others happen.
  if (!rule.otherOutput.empty() && rule.otherOutputCount && RandomOutput(rule.otherOutput))
    roll(rule.otherOutput, GetOpenCount(rule.otherOutputCount));
  // The draw runs from 0 to 10000, so a rate of 2500 wins on 0 to 2499.
  if (!rule.extraOutput.empty() && rule.extraOutputRate > 0 &&
      Random::Range(0, kTenThousand + 1) < rule.extraOutputRate)
    roll(rule.extraOutput, 1);
  return rolled;
}

}  // namespace TableDataMgr
