// Where a reward flies when its popup is confirmed.
#pragma once

#include "base/geometry.h"

struct Article;

/// Gold, diamonds, experience, lottery tickets and blind boxes fly from a world position of the interface to their
/// places on the HUD. Anything else, and whatever has no place on the current HUD, stays.
void FlyRewardToHud(const Article& article, Vec3 start);
