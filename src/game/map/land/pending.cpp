/*
 * Gives the land functions of `MapMgr` bodies that do nothing. Those with a result return an empty
 * one: zero, false, an empty list or a null handle. The signatures repeat those of the full
 * definitions in the land sources, so a change to one of those has to be made here as well.
 */
#include "base/pending.h"

#include "game/map/land/land_state.h"
#include "game/map/land/purification.h"
#include "game/map/land/resident_queries.h"
#include "game/map/land/seal_locks.h"
#include "game/map/land/terrain_editing.h"

namespace MapMgr {

PENDING void EventGameRuningMapGridStatusChangeHandler(Point, MapGridState, MapGridState) {}
PENDING void MapGridStatusChangeOver(Point) {}
PENDING void RecordCurUnlockPoint(Point) {}
PENDING void SetTerrainStyleWithAnimation(int, int, int) {}
PENDING void RefreshLandSortingLayer(int, int, const Node&) {}
// The `co_return` makes this a coroutine, which ends without ever waiting; an empty body would
// return no `Routine` at all.
PENDING Routine UnLockAllTerrain() { co_return; }
PENDING Routine PurificationAllGrid() { co_return; }
PENDING MapObjectList CreatePurificationPowerLogic(Point, Article, int) { return {}; }
PENDING void BreakDownPurificationPower(Point, int) {}
PENDING std::vector<Ref<MapGrid>> GetUnLockButDeadMapGrids(Point) { return {}; }
// A null cell tells `CreatePurificationPowerLogic` that there is no target, so it launches
// nothing.
PENDING Ref<MapGrid> FindDeadLandGrid(Point) { return {}; }
PENDING int CurRuningPurificationCount() { return {}; }
PENDING void ClearPurificationEffect() {}
PENDING void ShowDeadTip(const Ref<const DeadLandTableData>&, Point) {}
PENDING void SetPurificationEffectTime(const Node&, float) {}
PENDING void MergeGetProducePurifyingParticle(const MapObjectTableData&, int) {}
PENDING std::vector<int> GetMonsterListByMonsterLevel(int) { return {}; }
PENDING bool CheckTaskNPCIsPurificationByTaskNPCId(int) { return {}; }
PENDING int GetAllMonsterFromBaseCampCache(int) { return {}; }
PENDING void RefreshSeallock_LoadMap() {}
PENDING void RefreshCommonSeallockComponent() {}
PENDING void SeallockRefreshAutoUnlock() {}
// `UnLockAllTerrain` takes false as still sealed, and so goes on to call `UnLockSealLock` for the
// area.
PENDING bool CheckSeallockState(const MapUnlockTableData&) { return {}; }
PENDING void UnLockSealLock(int) {}
PENDING void RecycleAllTakeOutSeallock() {}
PENDING void ReadyEditTerrain() {}
PENDING void EnterTerrainEdit() {}
PENDING void ChangeLandTileState(Point, LandType) {}
PENDING void ExitTerrainEditor(bool) {}
PENDING void StopEditTerrain() {}
PENDING void UpdateLocalGridMapDBValue(bool, int, int, const Ref<MapGrid>&) {}
PENDING Handle<Node> GetLandTilePredef(Point) { return {}; }

}  // namespace MapMgr
