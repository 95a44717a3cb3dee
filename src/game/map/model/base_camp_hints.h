// The base camp's three hints: the finger that shows a merge, the red dot of the defence map's entrance, and the
// light on special objects that are still on dead land.
#pragma once

#include "base/event.h"
#include "game/map/model/map_fwd.h"

namespace BaseCampModel {

/// Every few seconds in the base camp: 0 nothing, 1 land to unlock, 2 an upgrade, 3 to 5 an output to collect.
extern Event<int> Event_RefreshEntranceRedComponent;
/// Set when every creature has gone to sleep, and cleared when the chapter button is pressed.
extern bool showChapterRedDot;

void InitializeHints();

/// Starts the countdown to the finger, unless this account has learnt the move.
void ShowMergeTip();

/// The object's cell has turned dead or locked, or has been cured.
void AddUnpurifiedMapObjectToList(const Loan<MapObject>& mapObject);
void RemoveUnpurifiedMapObjectToList(const Loan<MapObject>& mapObject);
void RemoveAllUnpurified();

}  // namespace BaseCampModel
