// Reads, prices and changes the player's supplies, whichever model holds them.
#pragma once

#include <functional>

#include "data.pb.h"

namespace ComUtil {

/// Whether the item id names a supply; every other id is a map object's.
bool IsSupplies(int id);
/// 0 for a kind that no model holds.
int GetSuppliesValue(data::Variable supplies);
bool AreSuppliesSufficient(data::Variable supplies, int count);
/// Whether the gold covers the next blind box.
bool AreSuppliesSufficient();
/// Only on this client, and without any bound: checking first and telling the server are the caller's tasks.
void ModifySupplies(data::Variable supplies, int count);
/// For an item id from a table or a reply.
void ModifySupplies(int supplies, int count);

/// The diamonds that make up for so much gold or lightning.
int GetSuppliesDiamondCost(data::Variable supplies, int count);
/// The diamonds that skip a wait.
int GetDiamondCountByTime(float second);
/// The experience for merging `count` objects of that level.
int GetMergeExp(int level, int count);
/// The gold price of the next blind box.
int GetBlindCostGold();

/// Nothing has been taken yet when it runs.
using ShortfallCallback = std::function<void(bool enough, int shortfall, int diamonds)>;
/// Answers (true, 0, 0) at once if the player can pay. Otherwise offers diamonds for the shortfall, and answers only if
/// the player agrees: `enough` then tells whether the diamonds suffice.
void TryingToDoSomethingMayBeInsufficient(data::Variable variable, int needCount, ShortfallCallback callback);

}  // namespace ComUtil
