#include "server/core/prices.h"

#include <algorithm>
#include <cmath>

#include "base/date_time.h"
#include "base/geometry.h"
#include "server/core/refusal.h"
#include "tables/game_constants.h"

namespace Prices {
namespace {

float Fraction(GameConst constant) { return static_cast<float>(ConstValue(constant)) / 10000; }

}  // namespace

int ShortfallInDiamonds(data::Variable supply, int count) {
  if (supply == data::VariableLightning) return std::max(count, 0) * ConstValue(GameConst::kActionPointPrice);
  if (supply == data::VariableMoney) return count > 0 ? GoldInDiamonds(count) : 0;
  return 0;
}

void RequireShortfallPaid(data::Variable supply, int64_t price, int64_t held, int64_t diamonds) {
  Require(held >= 0 && held < price, network::StatusNotMatchMaterial);
  const int shortfall = ShortfallInDiamonds(supply, static_cast<int>(std::min<int64_t>(price - held, INT32_MAX)));
  Require(shortfall > 0 && diamonds == shortfall, network::StatusDiamondNotMatch);
}

int TimeInDiamonds(float second) {
  if (second <= 0) return 0;
  const float fullPrice = second / static_cast<float>(ConstValue(GameConst::kTimePriceDivisor));
  return CeilToInt(fullPrice * std::pow(second / kSecondsPerMinute, -Fraction(GameConst::kTimePriceExponent)));
}

}  // namespace Prices
