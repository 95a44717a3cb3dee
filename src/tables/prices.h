// What diamonds stand in for, and what a merge earns, by the constant table's curves. The client offers and the server
// asks with the same roundings, so both price from here.
#pragma once

namespace Prices {

/// Diamonds in place of so much gold.
int GoldInDiamonds(int gold);

/// The experience of a merge of so many objects of that level: each whole group of three earns by the level's curve.
int MergeExperience(int level, int count);

}  // namespace Prices
