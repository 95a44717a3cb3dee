// The research that raises the levels of mines. One runs at a time.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"

struct MapObjectTableData;

namespace LaboratoryModel {

/// Raised on the defence map only.
inline Event<> Event_UpgradeTimeOver;
/// The server has accepted a start, or a finish for diamonds.
inline Event<> Event_StartUpgrade;
inline Event<> Event_SkipUpgrade;

/// By object type, in the order of the table: the row of the kind's level, or none while the player has no such
/// building.
const OrderedMap<int, Ref<const MapObjectTableData>>& AllLaboratoryDic();
/// None for a kind that the player lacks, or that has no research.
Ref<const MapObjectTableData> CurrentRow(int type);
/// A building of that row now stands, as a repair or a research leaves it; a row without research changes nothing.
void Record(const Ref<const MapObjectTableData>& row);

/// The timer of the running research; closed when there is none.
int UpgradeTimer();
bool IsResearching();
/// The object type of the running research.
int UpgradeType();

// These two do nothing while the connection is down, or while one of them waits for its reply.
/// With `costDiamond` the player pays those and all that there is of the resource.
void Server_ResearchRoomUpgradeEvent(int type, int costDiamond);
/// Finishes the running research at the last price of `PriceSkip`.
void Server_JumpResearchUpgrade();
/// Fixes and gives the diamonds that finish the running research now.
int PriceSkip();

}  // namespace LaboratoryModel
