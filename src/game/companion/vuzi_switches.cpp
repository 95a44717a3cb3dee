/*
 * Sends the companion's state changes through VuziStateSwitch to its own state machine. Some
 * switches go by way of SwitchOrIdle, which falls back to Idle when the target is empty; the
 * others pass on whatever they get. Feeding and sulking also restart the count of food searches.
 */
#include "game/companion/vuzi_switches.h"

#include "game/map/view/map_object.h"

namespace MapMgr {

using enum VuziBehavior;

namespace {

void SwitchOrIdle(VuziBehavior state, const Loan<MapObject>& vuzi, const Loan<MapObject>& target) {
  VuziStateSwitch(target ? state : Idle, vuzi, target);
}

}  // namespace

void VuziStateSwitch(VuziBehavior state, Loan<MapObject> vuzi, Loan<MapObject> target) {
  // The companion is used unchecked, so it must not be empty.
  vuzi->stateMachine->SwitchState(state, vuzi, target);
}

void SwichFeed(Loan<MapObject> vuzi, Loan<MapObject> food) {
  // Reset even if the food is gone and the companion idles instead.
  AngryValue = 0;
  SwitchOrIdle(Feed, vuzi, food);
}

void SwichAngry(Loan<MapObject> vuzi, Loan<MapObject> food) {
  AngryValue = 0;
  VuziStateSwitch(Angry, vuzi, food);
}

void SwichIdle(Loan<MapObject> vuzi) { VuziStateSwitch(Idle, vuzi); }
void SwichGridRest(Loan<MapObject> vuzi) { VuziStateSwitch(GridRest, vuzi); }
// RegisterVuziStates leaves EatFull out, so the companion stays in the state it is in.
void SwichEatFull(Loan<MapObject> vuzi) { VuziStateSwitch(EatFull, vuzi); }
void SwichMove(Loan<MapObject> vuzi, Loan<MapObject> target) { SwitchOrIdle(Move, vuzi, target); }
void SwichHouseRest(Loan<MapObject> vuzi, Loan<MapObject> house) { SwitchOrIdle(HouseRest, vuzi, house); }
void SwichEnterBaseCamp(Loan<MapObject> vuzi, Loan<MapObject> keep) { SwitchOrIdle(EnterBaseCamp, vuzi, keep); }
void SwichAwayShock(Loan<MapObject> vuzi, Loan<MapObject> target) { SwitchOrIdle(AwayChock, vuzi, target); }
void SwichTeleport(Loan<MapObject> vuzi, Loan<MapObject> target) { SwitchOrIdle(Teleport, vuzi, target); }
// This switch and the ones below hand on an empty target too, so their states must be ready for
// none.
void SwichBlindBox(Loan<MapObject> vuzi, Loan<MapObject> target) { VuziStateSwitch(BlindBox, vuzi, target); }
void SwichTreasureChest(Loan<MapObject> vuzi, Loan<MapObject> target) { VuziStateSwitch(TreasureChest, vuzi, target); }
void SwichRepair(Loan<MapObject> vuzi, Loan<MapObject> target) { VuziStateSwitch(Repair, vuzi, target); }
void SwichStillShock(Loan<MapObject> vuzi, Loan<MapObject> target) { VuziStateSwitch(StillShock, vuzi, target); }

}  // namespace MapMgr
