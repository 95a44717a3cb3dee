// Repairs the ruins of the defence map into buildings, and clears its obstacles.
#pragma once

#include "game/defence/defence_events.h"
#include "game/map/model/map_fwd.h"

struct RuinParam {
  /// The new building; none when the ruin was cleared away or left standing.
  Loan<MapObject> repairMapObject;
  /// Where the ruin stood.
  Vec3 postion{0};
};

namespace MapMgr {

/// A repair waits for its reply; no other may start.
inline bool ruinsServerRepairing = false;

/// The ruin of that id with its anchor there, if it stands on cured land.
Loan<MapObject> GetRuinsEntity(int id, int x, int y);
/// `costDiamond` makes up for what the player lacks of the price. Supplies change only with the reply.
/// Does nothing while the connection is down.
void RepairRuins(Loan<MapObject> ruin, int costDiamond, bool sendToserver = true);
/// Every wall on cured land, for free and in one request.
void RepairRuinsAllWall();

}  // namespace MapMgr
