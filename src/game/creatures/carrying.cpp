/*
 * Brings what a creature has collected to a free place near its like. The load is the id in
 * carryCollectionOutput, 0 when the hands are empty, and a pooled marker makes it visible.
 * ReserveTransportDestination picks a place and keeps others off it, StartTransport stores the
 * target and switches the status, and the update walks there and lays the load down.
 * PlaceCollectionOutput finds a place and lays down at once.
 */
#include "game/creatures/carrying.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/status_machine.h"
#include "game/hud/bars/collection_output.h"
#include "game/hud/reward_fly_outs.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/placement.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "resources/view_pool.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

constexpr float kArrivalDistance = 0.1f;
constexpr int kFirstChestType = 7010;
constexpr int kLastChestType = 7019;
constexpr int kChestCollectedEvent = 10501;

// The anchor cell each walking creature heads for. The entry lives as long as the transport
// status.
OrderedMap<Loan<MapObject>, Point> transportDic;
ViewPool<CollectionOutput> collectionOutputPool{"CollectionOutput"};

Loan<CollectionOutput> GetOneCollectionOutput() { return collectionOutputPool.Get(); }

// Gives no room when the load has no row in the table, as well as when the map is full. Cells in
// the ignored list are passed over.
std::optional<Footprint> FindRoom(const MapObject& monster, const std::vector<Point>& ignored) {
  const auto row = TableDataMgr::GetSingleMapObjectTableData(monster.Data()->carryCollectionOutput);
  if (!row) return {};
  return GetSameTypeCanBePlaceGrids(monster.LogicPoint(), *row, /*toSame=*/true, ignored);
}

void Request_PlaceCollection(const MapObject& monster, const MapObject& output) {
  network::MonsterCollectLayDownEvent report;
  *report.mutable_collectmonster() = ComUtil::ConverMapObjectToSingleMonster(monster);
  *report.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(output);
  ReportToServer(cmd::MonsterCollectLayDown, report);
}

Loan<MapObject> LayDown(MapObject& monster, Point anchor) {
  const Loan<MapObject> output =
      AddOneMapObject_Ground(anchor, std::exchange(monster.Data()->carryCollectionOutput, 0));
  RecycleCollectionOutput(std::exchange(monster.collectionOutput, {}));
  Request_PlaceCollection(monster, *output);
  return output;
}

void Deliver(MapObject& monster, Point anchor) {
  // The place is tested again on arrival, because something may have been put there during the
  // walk. The creature then keeps its load and turns idle.
  if (!CheckItemCanPlacedSpecifyGrid(anchor, monster.Data()->carryCollectionOutput)) return;
  const Ref<const MapObjectTableData> row = LayDown(monster, anchor)->Data()->basicTableData;
  // Both ends of the range count, so types 7010 to 7019 are reported to the analytics.
  if (row->objectType >= kFirstChestType && row->objectType <= kLastChestType) {
    GameAnalysisMgr::GameAnalysisMethod(kChestCollectedEvent, row->id);
  }
}

}  // namespace

void ShowCarriedOutput(MapObject& monster, Handle<Node> anchor) {
  if (!monster.CarryCollectionOutput()) return;
  // A creature that already has a marker keeps it; the marker is only refreshed and hung on the
  // given anchor.
  if (!monster.collectionOutput) monster.collectionOutput = GetOneCollectionOutput();
  monster.collectionOutput->Refresh(monster);
  HangOn(monster.collectionOutput->GetNode(), anchor);
}

void RecycleCollectionOutput(Handle<CollectionOutput> marker) { collectionOutputPool.RecycleOne(marker); }

std::optional<Point> ReserveTransportDestination(const MapObject& monster) {
  const std::optional<Footprint> room = FindRoom(monster, collectIgnoreList);
  if (!room) return {};
  // Every cell of the footprint is reserved, not just the anchor, so that a larger neighbour
  // cannot overlap it.
  for (const Point cell : *room) AppendOnce(collectIgnoreList, cell);
  return room->front();
}

void StartTransport(Loan<MapObject> monster, Point targetPoint) {
  // The target must be stored before the switch, since TransportStatusEnter looks it up with at().
  transportDic[monster] = targetPoint;
  SwitchStatus(monster, StatusName::TransportStatus);
}

bool PlaceCollectionOutput(Loan<MapObject> monster) {
  // No cells are ignored here, so the load may land on a place that another creature has reserved.
  // That creature finds out through the check in Deliver.
  const std::optional<Footprint> room = monster->CarryCollectionOutput() ? FindRoom(*monster, {}) : std::nullopt;
  if (!room) return false;
  // Read before LayDown, which recycles the marker whose position is the start of the flight.
  const Vec3 overhead =
      monster->collectionOutput ? monster->collectionOutput->GetNode().Position() : monster->topTransform->Position();
  const Loan<MapObject> output = LayDown(*monster, room->front());
  AnimMgr::PlayTipFlyAnimation(output, overhead, output->GetNode().Position());
  ReturnToIdle(monster);
  return true;
}

void TransportStatusEnter(Loan<MapObject> monster) {
  monster->TransportStatusEnter(GetWorldPosByPoint(transportDic.at(monster)));
}

void TransportStatusUpdate(Loan<MapObject> monster) {
  if (const Point* cell = transportDic.Find(monster); cell && monster->CarryCollectionOutput()) {
    const Vec3 target = GetWorldPosByPoint(*cell);
    // Returns while the creature is still 0.1 or more away. Arrival, a lost target and empty hands
    // all lead on to Idle.
    if (DistanceTo(*monster, target) >= kArrivalDistance) return monster->TransportStatusUpdate(target);
    Deliver(*monster, *cell);
  }
  SwitchStatus(monster, StatusName::Idle);
}

void TransportStatusQuit(Loan<MapObject> monster) { transportDic.erase(monster); }

void ClearTransports() { transportDic.clear(); }

}  // namespace MapMgr
