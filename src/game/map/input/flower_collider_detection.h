// While a flower is dragged, the topmost flower under the finger shows whether it would eat it.
#pragma once

#include "game/map/model/map_fwd.h"

namespace FlowerColliderDetection {

bool IsFlower(const MapObject& object);
/// `finger` is in the world.
void Check(Loan<MapObject> dragged, Vec2 finger);
/// Forgets the choice, and plays no animation.
void Clear();

}  // namespace FlowerColliderDetection
