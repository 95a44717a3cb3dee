// The loose pieces of land on which the seals of the defence map wait. They belong to that map, shown or not.
#pragma once

#include <vector>

#include "game/map/model/map_fwd.h"

namespace LandPiles {

Ref<MapGrid> DefenceCell(Point point);
Vec3 DefencePosition(Point point);

/// Gathers the seals of these cells on a pile around `centre`. With `rise` the pieces come up one after the other, and
/// the result is the seconds until the last has set out.
float Build(Point centre, const std::vector<Point>& cells, bool rise);
/// Dissolves the seals, which have been taken off their cells, and flies their pieces home, the innermost first.
void PlayFightSealLockUnlockAnimation(std::vector<Loan<MapObject>> seals, Point mapCentre,
                                      std::function<void(Point cell)> onLanded);
std::vector<Loan<MapObject>> Pieces();
void Clear();

}  // namespace LandPiles
