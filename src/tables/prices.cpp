#include "tables/prices.h"

#include <cmath>

#include "base/geometry.h"
#include "tables/game_constants.h"

namespace Prices {
namespace {

/// A constant that the table holds in ten-thousandths.
float Fraction(GameConst constant) { return static_cast<float>(ConstValue(constant)) / 10000; }

}  // namespace

// The mix of precisions is deliberate: these are the roundings that every price in diamonds has always had.
int GoldInDiamonds(int gold) {
  const auto amount = static_cast<float>(gold);
  const double share = amount / static_cast<float>(ConstValue(GameConst::kGoldPriceDivisor));
  const double exponent = -Fraction(GameConst::kGoldPriceExponent);
  const double fullPrice = Fraction(GameConst::kGoldPriceRate) * amount;
  return CeilToInt(std::pow(share, exponent) * fullPrice);
}

int MergeExperience(int level, int count) {
  constexpr int kGroupSize = 3;
  constexpr float kLift = 0.1f;  // so that a whole product gives one more
  const int groups = count / kGroupSize;
  const float levelFactor = std::pow(static_cast<float>(level), Fraction(GameConst::kMergeExpExponent));
  const auto perGroup = static_cast<float>(ConstValue(GameConst::kMergeExpFactor));
  return CeilToInt(levelFactor * static_cast<float>(groups) * perGroup + kLift);
}

}  // namespace Prices
