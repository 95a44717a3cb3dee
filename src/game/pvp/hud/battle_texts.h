// How the screens of battles write their numbers and draw their stars.
#pragma once

#include <span>
#include <string>

#include "base/handle.h"

class Image;

namespace BattleTexts {

/// "+12", "+0" or "-12".
std::string Trophies(int change);
/// Cut, not rounded: 0.999 is "99%".
std::string Percent(float rate);
void ShowStars(std::span<const Handle<Image>> stars, int won);

}  // namespace BattleTexts
