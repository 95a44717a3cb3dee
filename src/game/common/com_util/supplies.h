// Reads and changes the player's supplies, whichever model holds them.
#pragma once

#include "data.pb.h"

namespace ComUtil {
int GetSuppliesValue(data::Variable supplies);
bool AreSuppliesSufficient(data::Variable supplies, int count);
/// The diamonds that make up for so much gold or lightning.
int GetSuppliesDiamondCost(data::Variable supplies, int count);
/// Only on this client: telling the server is the caller's task.
void ModifySupplies(data::Variable supplies, int count);

/// Whether the item id names a supply rather than a map object.
bool IsSupplies(int id);

}  // namespace ComUtil
