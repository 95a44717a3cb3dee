// Enemies that turn cured land dead again.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// A cured cell that no enemy has chosen yet, or none.
Ref<MapGrid> GetOneMapGridToPollute();
void StartPollute(Loan<MapObject> enemy, Ref<MapGrid> mapGrid);

void MoveToPolluteStatusEnter(Loan<MapObject> enemy);
void MoveToPolluteStatusUpdate(Loan<MapObject> enemy);
void MoveToPolluteStatusQuit(Loan<MapObject> enemy);
void PolluteStatusEnter(Loan<MapObject> enemy);
void PolluteStatusQuit(Loan<MapObject> enemy);

/// The enemy leaves the map, and its cell is spared.
void PolluteInterrupted_Remove(Loan<MapObject> enemy);
void ClearPolluteRelated();

}  // namespace MapMgr
