// The only ways in which the companion's state is changed.
#pragma once

#include "game/companion/state_machine.h"

namespace MapMgr {

/// Searches for a way to food since the last meal or sulk.
inline int AngryValue = 0;

void VuziStateSwitch(VuziBehavior state, Loan<MapObject> vuzi, Loan<MapObject> target = {});

void SwichIdle(Loan<MapObject> vuzi);
/// Without a target, such as a house that the map lacks, it idles where it is.
void SwichMove(Loan<MapObject> vuzi, Loan<MapObject> target);
void SwichGridRest(Loan<MapObject> vuzi);
void SwichHouseRest(Loan<MapObject> vuzi, Loan<MapObject> house);
void SwichEnterBaseCamp(Loan<MapObject> vuzi, Loan<MapObject> keep);
void SwichFeed(Loan<MapObject> vuzi, Loan<MapObject> food);
void SwichAngry(Loan<MapObject> vuzi, Loan<MapObject> food);
void SwichEatFull(Loan<MapObject> vuzi);
void SwichAwayShock(Loan<MapObject> vuzi, Loan<MapObject> target);
void SwichBlindBox(Loan<MapObject> vuzi, Loan<MapObject> target);
void SwichTeleport(Loan<MapObject> vuzi, Loan<MapObject> target);
void SwichTreasureChest(Loan<MapObject> vuzi, Loan<MapObject> target);
void SwichRepair(Loan<MapObject> vuzi, Loan<MapObject> target);
void SwichStillShock(Loan<MapObject> vuzi, Loan<MapObject> target);

}  // namespace MapMgr
