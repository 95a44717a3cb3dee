#include "base/pending.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/fight_def_map_model.h"
#include "game/defence/walls.h"

PENDING int MapMgr::GetWallShowValue(Loan<MapObject> wallObject) { return {}; }
PENDING int MapMgr::GetWallNearbyWallValue(Loan<MapObject> wallObject) { return {}; }

PENDING bool EditFormationModel::StartOperation() { return {}; }

PENDING const std::vector<DecorateClassData>& FightDefMapModel::DecorateList() {
  static const std::vector<DecorateClassData> kNone;
  return kNone;
}

PENDING bool MapMgr::FightDefSceneHaveUnlockSeallock() { return false; }

PENDING void EditFormationModel::SaveCacheData() {}
