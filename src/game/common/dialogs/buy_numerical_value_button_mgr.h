// The check behind every price button: whether the player pays in kind, makes up for it with diamonds, or cannot buy.
#pragma once

#include <functional>

#include "base/handle.h"

class Button;
class Label;
class WorldLabel;
struct Article;

namespace BuyNumericalValueButtonMgr {

/// (true, 0): the player holds the price. (false, n): agreed to pay n diamonds for the gold or lightning that is
/// missing. (false, 0): no purchase. Nothing has been taken yet.
using Result = std::function<void(bool enough, int diamonds)>;

/// Writes the price into the label, and answers the button's clicks from now on. A later call replaces an earlier one.
void Refresh(const Handle<Button>& button, const Handle<Label>& text, int supply, int cost, Result callBack);
void Refresh(const Handle<Button>& button, const Handle<Label>& text, const Article& price, Result callBack);
void Refresh(const Handle<Button>& button, const Handle<WorldLabel>& text, int supply, int cost, Result callBack);

}  // namespace BuyNumericalValueButtonMgr
