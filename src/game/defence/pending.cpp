#include "base/pending.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/walls.h"

PENDING int MapMgr::GetWallShowValue(Loan<MapObject> wallObject) { return {}; }
PENDING int MapMgr::GetWallNearbyWallValue(Loan<MapObject> wallObject) { return {}; }

PENDING bool EditFormationModel::StartOperation() { return {}; }
