// Creatures that carry what they have collected, and lay it down beside its like.
#pragma once

#include <optional>

#include "game/map/model/map_fwd.h"

class CollectionOutput;
class Node;

namespace MapMgr {

/// Cells that creatures have chosen as destinations. A cell leaves it when an object is put on it.
inline std::vector<Point> collectIgnoreList;

/// Hangs a marker on that anchor of the creature, if it carries something.
void ShowCarriedOutput(MapObject& monster, Handle<Node> anchor);
void RecycleCollectionOutput(Handle<CollectionOutput> marker);

/// The anchor of a place that no other creature has chosen, if there is room.
std::optional<Point> ReserveTransportDestination(const MapObject& monster);
void StartTransport(Loan<MapObject> monster, Point targetPoint);
/// Lays the output down without the walk. False when there is no room.
bool PlaceCollectionOutput(Loan<MapObject> monster);

void TransportStatusEnter(Loan<MapObject> monster);
void TransportStatusUpdate(Loan<MapObject> monster);
void TransportStatusQuit(Loan<MapObject> monster);
void ClearTransports();

}  // namespace MapMgr
