// The player's supplies by kind, which is a value of the schema's `Variable`.
#pragma once

namespace ComUtil {

int GetSuppliesValue(int supply);
bool AreSuppliesSufficient(int supply, int cost);
/// The diamonds that make up for so much gold or lightning.
int GetSuppliesDiamondCost(int supply, int count);

}  // namespace ComUtil
