// Price labels that turn red while the player cannot pay.
#pragma once

#include <functional>

#include "base/handle.h"

class Label;
class WorldLabel;
struct Article;

namespace TextColorMgr {

/// The game tells, once, how to ask whether the player holds that much of a supply.
void SetSuppliesCheck(std::function<bool(int supply, int cost)> sufficient);
/// The game calls it on every change of the player's supplies. Hidden labels keep their colour.
void Event_OnSuppliesChangedHandler();

/// Writes the cost and colours it from now on. `supply` is a `Variable`. The colour that the label has at the first
/// call is the one it returns to.
void RefreshText(const Handle<Label>& label, int supply, int cost);
void RefreshText(const Handle<Label>& label, const Article& price);
void RefreshText(const Handle<WorldLabel>& label, int supply, int cost);

}  // namespace TextColorMgr
