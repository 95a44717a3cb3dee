// Where on the HUD a reward flies.
#pragma once

#include "base/geometry.h"

struct Article;
enum class TipFlyType;

// Each sends a burst from a world position, unless the current HUD lacks that widget.

void FlyToGoldBar(const Article& article, Vec3 start, TipFlyType type);
void FlyToDiamondBar(const Article& article, Vec3 start, TipFlyType type);
/// Lifts the button over all screens while the boxes are on their way.
void FlyToBlindBoxes(const Article& article, Vec3 start, TipFlyType type);

/// Gold, diamonds, experience, lottery tickets and blind boxes fly from a world position of the interface to their
/// places on the HUD. Anything else, and whatever has no place on the current HUD, stays.
void FlyRewardToHud(const Article& article, Vec3 start);
