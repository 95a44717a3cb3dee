/*
 * Gives two MapMgr functions placeholder bodies: one does nothing, the other returns a default
 * reference for any point.
 */
#include "base/pending.h"

#include "game/map/manager/defence_queries.h"
#include "game/map/manager/map_mgr.h"

PENDING void MapMgr::AutoSaveAndStatusMachineOff() {}
PENDING Ref<MapGridData> MapMgr::GetDefensiveSenceMapObejct(Point) { return {}; }
