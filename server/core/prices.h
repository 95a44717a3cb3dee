// The prices in diamonds that the client works out for what the player lacks, with the client's roundings, so that the
// server asks exactly as much.
#pragma once

#include "data.pb.h"
#include "tables/prices.h"

namespace Prices {

/// Diamonds in place of a shortfall of gold or action points; 0 for any other supply, which diamonds do not replace.
int ShortfallInDiamonds(data::Variable supply, int count);
/// Diamonds that skip so many seconds of waiting.
int TimeInDiamonds(float seconds);

}  // namespace Prices
