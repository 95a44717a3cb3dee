// The player's resources as the HUD shows them: counted up to a change, and with the gold that waits in the mines.
#pragma once

#include "base/event.h"

namespace PlayerGameDataUIModel {

/// After the two figures of the mines have been stored.
inline Event<> Event_PreCollectGoldChange;
/// With the count to show.
inline Event<int> Event_UIDiamondChange;

/// As of the last login or reconnection.
int UIGold();
int UIDiamond();
int UIExp();
/// What the defence map's gold mines hold, and what they can hold.
int PreCollectGold();
int PreCollectMaxGold();

}  // namespace PlayerGameDataUIModel
