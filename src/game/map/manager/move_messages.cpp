/*
 * Gathers the moves of one action and the wall links they change into a protobuf message, then
 * sends it. Two messages exist side by side, and the current map decides which one is filled and
 * sent. Wall links are first noted by cell in two records shared with the code that links walls.
 * These are compared and turned into message entries only when the move is complete, so that links
 * which end up as they were are not reported.
 */
#include "game/map/manager/move_messages.h"

#include "game/common/com_util/wire_records.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/shown_map.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"

namespace MapMgr {
namespace {

network::MoveObjectEvent moveSendData;
network::MoveDefensiveItemEvent moveFightItemEvent;
std::vector<Point> addWallMapGridList;
OrderedMap<Point, network::ObjectInfo> removeWallMapGridDic;

// Cell (12, 11) becomes 12011. Keys are distinct only while y stays within 0 to 999: (1, 1000) and
// (2, 0) would both give 2000.
int CellKey(int x, int y) { return x * 1000 + y; }

// Built from the saved record, because the link itself has already left the map.
data::DefensiveGridInfo RemovedLinkInfo(const network::ObjectInfo& link) {
  data::DefensiveGridInfo info;
  *info.mutable_coordinate() = link.coordinate().coordinate();
  data::DefensiveGridData& grid = *info.mutable_griddata();
  grid.set_onlyid(link.object().onlyid());
  grid.set_repaired(true);
  grid.set_baseid(link.object().id());
  grid.set_starttime(link.object().fixedoutput().rechargetime().timestamp());
  grid.set_losses(link.object().fixedoutput().leftcount());
  return info;
}

// The cell may have lost its link again by now, and then nothing is reported. If the same id was
// removed there, both records cancel out; a different id is reported as one removal and one
// addition.
void RecordAddedLink(Point point) {
  const Loan<MapObject> link = GetEntity(point);
  if (!link) return;
  const network::ObjectInfo* removed = removeWallMapGridDic.Find(point);
  if (removed && static_cast<int>(removed->coordinate().id()) == link->Data()->Id()) {
    removeWallMapGridDic.erase(point);  // taken away and put back unchanged
    return;
  }
  const Point anchor = link->StaticPos();
  (*moveFightItemEvent.mutable_addwalllinks())[CellKey(anchor.x, anchor.y)] =
      ComUtil::ConverMapObjectToFightGridInfo(*link);
}

/// The server answers a move with its code alone: 0 takes it, and any other closes the connection, after which the
/// game rolls back. The map keeps what it has shown.
ServerCallback MoveObjectEventCallBack() { return {}; }

}  // namespace

void Server_MoveReadyObjectData() {
  moveSendData.Clear();
  moveFightItemEvent.Clear();
}

// The defence message has one flat list, where each move takes two entries in a row: two moves
// give from, to, from, to. Their order is all that pairs them.
void Server_MoveAddObjectData(Point before, Point after, int id) {
  const data::CoordinateData from = ComUtil::ConvertPointToCoordinateData(before, id);
  const data::CoordinateData to = ComUtil::ConvertPointToCoordinateData(after, id);
  if (InBaseCamp()) {
    network::MoveObject& move = *moveSendData.add_movelist();
    *move.mutable_before() = from;
    *move.mutable_after() = to;
  } else if (OnDefenceMap()) {
    *moveFightItemEvent.add_movecoordinates() = from;
    *moveFightItemEvent.add_movecoordinates() = to;
  }
}

void Server_RequestRemoveWallObject() {
  if (OnDefenceMap()) {
    // Additions go first, because they strike unchanged links from the removals that the next loop
    // reports.
    for (const Point point : addWallMapGridList) RecordAddedLink(point);
    for (const auto& [point, link] : removeWallMapGridDic) {
      const data::Coordinate& cell = link.coordinate().coordinate();
      (*moveFightItemEvent.mutable_removewalllinks())[CellKey(cell.x(), cell.y())] = RemovedLinkInfo(link);
    }
  }
  // Runs on every map, so that no record is carried over into the next move.
  ClearWallLinkRecords();
}

void Server_RequestMoveObject() {
  if (InBaseCamp())
    GameMgr::GameNetMgr().CacheSend(cmd::MoveObject, moveSendData, MoveObjectEventCallBack(), "移动合成场景物体");
  if (OnDefenceMap())
    GameMgr::GameNetMgr().Send(cmd::MoveDefensiveItem, moveFightItemEvent, MoveObjectEventCallBack(),
                               "移动防守场景物体");
}

// Only tells the truth after `Server_RequestRemoveWallObject`, which fills the two maps it looks
// at.
bool MoveChangesWallLinks() {
  return !moveFightItemEvent.addwalllinks().empty() || !moveFightItemEvent.removewalllinks().empty();
}

std::vector<Point>& AddWallMapGridList() { return addWallMapGridList; }

OrderedMap<Point, network::ObjectInfo>& RemoveWallMapGridDic() { return removeWallMapGridDic; }

void ClearWallLinkRecords() {
  addWallMapGridList.clear();
  removeWallMapGridDic.clear();
}

}  // namespace MapMgr
