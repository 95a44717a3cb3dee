#include "base/pending.h"

#include "game/map/loading/map_grid_control_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/defence_queries.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/registry.h"

PENDING Vec3 MapMgr::GetWorldPosByPoint(Point point) { return point.ToVec3(); }
PENDING Loan<MapObject> MapMgr::GetMapObjectByIdAndOnlyId(int, int) { return nullptr; }
PENDING Loan<MapObject> MapMgr::GetEntity(Point) { return nullptr; }
PENDING bool MapMgr::GetFightDefCanLevelUp() { return false; }
PENDING auto MapMgr::GetFightDefCanShowRedDot() -> decltype(GetFightDefCanShowRedDot()) { return {}; }

PENDING const MapGrids& MapGridControlBase::GridObjects() {
  static const MapGrids kNone;
  return kNone;
}
