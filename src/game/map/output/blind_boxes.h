// Boxes whose content the server decides when they are opened.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// Asks the server, and releases what it answers. Ignored while the box waits for an answer.
void OpenBlindBox(Loan<MapObject> box);
/// A box that leaves the map is no longer waiting: a late answer then changes nothing.
void ForgetBlindBoxOpening(const Loan<MapObject>& box);
/// Logs when no listed box shows the record.
Loan<MapObject> FindBlindBoxEntity(const MapObjectGameData& data);

/// Empties the list of boxes.
void InitBlindBoxMgrData();
/// Also gives up on the answers that are outstanding.
void ClearBlindBoxEntity();

}  // namespace MapMgr
