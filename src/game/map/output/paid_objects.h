// Objects that ask for a price or a confirmation in a bubble: locked chests, special offers and praying devices.
#pragma once

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// Each shows the bubble over the object.
void ClickInLockObject(Loan<MapObject> object);
void ClickPrayingDevice(Loan<MapObject> device);

// The bubbles' answers. Where the player has not `paid` in full, `diamonds` make up for the rest, or are 0.

void Event_TreasureChestInteractionComplete(bool paid, int diamonds, Loan<MapObject> chest);
void Event_SpecialBallInteractionComplete(bool paid, int diamonds, Loan<MapObject> ball);
void Event_PrayingDeviceRainhandle(bool paid, int diamonds, Loan<MapObject> device);
void Event_PrayingForRain(bool confirmed, Loan<MapObject> item);

/// Marks a chest as unlocked, and lets it call for attention.
void Event_BuyTreasureOver(Loan<MapObject> chest);

}  // namespace MapMgr
