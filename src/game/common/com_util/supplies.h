// Reads and changes the player's supplies, whichever model holds them.
#pragma once

#include "data.pb.h"

namespace ComUtil {
bool AreSuppliesSufficient(data::Variable supplies, int count);
/// Only on this client: telling the server is the caller's task.
void ModifySupplies(data::Variable supplies, int count);

}  // namespace ComUtil
