// The entrances that decorate the base camp.
#pragma once

#include "game/map/model/map_fwd.h"

namespace SceneDecorationModel {

/// Whether a tap on the object counts although it cannot be operated.
bool ClickEntrance(Loan<MapObject> object);

}  // namespace SceneDecorationModel
