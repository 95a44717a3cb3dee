/*
 * Defines two lookups that find nothing: a null object and one shared, default-constructed
 * `MapGrids`.
 */
#include "base/pending.h"

#include "game/map/loading/map_grid_control_base.h"
#include "game/map/manager/cells.h"

PENDING Loan<MapObject> MapMgr::GetEntity(Point) { return nullptr; }

PENDING const MapGrids& MapGridControlBase::GridObjects() {
  static const MapGrids kNone;
  return kNone;
}
