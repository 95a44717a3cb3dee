// Keeps the local tables of the base camp or chapter in step with play: changes are queued, and written in batches.
#pragma once

#include "game/map/model/map_fwd.h"

struct MapStores;

namespace MapMgr {

/// The stores to which changes are saved now: none while both automatic-save switches are off, or on another map.
MapStores* SavingStores();

void UpdateLocalMonsterDBValue(bool isDelete, int id, int onlyId, const Ref<MapObjectGameData>& data);
void UpdateLocalTrophyBallDBValue(bool isDelete, int id, int onlyId, const Ref<MapObjectGameData>& data);
void UpdateLocalStoredFloatingDBValue(bool isDelete, int id, int onlyId, const Ref<MapObjectGameData>& data);

/// Writes the row of the object's cell, with the object, before it returns, where the next hand-over to the writer
/// could come after a kill: the count and the cell of a harvest and the end of its recharge, of which the server keeps
/// the count and the cell alone, must reach the row together.
void SaveEntityRowNow(const MapObject& object);

/// Late in every frame in which one of the switches is on.
void TimingUpdateDB();
/// Hands the queued rows, and those of the running timers, to the writer thread, unless that is still busy.
void UpdateGridMapTimeData();

}  // namespace MapMgr
