// What diamonds stand in for, by the constant table's curve. The client offers and the server asks with the same
// roundings, so both price from here.
#pragma once

namespace Prices {

/// Diamonds in place of so much gold.
int GoldInDiamonds(int gold);

}  // namespace Prices
