// Reports moves to the server. The base camp and the defence map each have a message; other maps send none.
// A move is reported by calling the four `Server_` functions in the order in which they stand here.
#pragma once

#include <vector>

#include "game/map/model/map_fwd.h"

namespace network {
class ObjectInfo;
}

namespace MapMgr {

void Server_MoveReadyObjectData();
void Server_MoveAddObjectData(Point before, Point after, int id);
/// Adds the wall links that the move has made and destroyed to the message, and forgets them.
void Server_RequestRemoveWallObject();
void Server_RequestMoveObject();

/// Whether the message being built makes or destroys a wall link.
bool MoveChangesWallLinks();

/// The cells on which the move in progress has put a wall link, each once.
std::vector<Point>& AddWallMapGridList();
/// The cells from which it has taken one, with the link's record. No object is placed on them meanwhile.
OrderedMap<Point, network::ObjectInfo>& RemoveWallMapGridDic();
void ClearWallLinkRecords();

}  // namespace MapMgr
