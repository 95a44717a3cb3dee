// The prices in diamonds that the client works out for what the player lacks, with the client's roundings, so that the
// server asks exactly as much.
#pragma once

#include "data.pb.h"
#include "tables/prices.h"

namespace Prices {

/// Diamonds in place of a shortfall of gold or action points; 0 for any other supply, which diamonds do not replace.
int ShortfallInDiamonds(data::Variable supply, int count);
/// Refuses unless the player holds less than the price, `held` of it, and `diamonds` are the price of the rest.
void RequireShortfallPaid(data::Variable supply, int64_t price, int64_t held, int64_t diamonds);
/// Diamonds that skip so many seconds of waiting.
int TimeInDiamonds(float seconds);

}  // namespace Prices
