// Objects that are fed with others until they turn into their output.
#pragma once

#include <optional>

#include "game/map/model/map_fwd.h"

namespace MapMgr {

/// The progress that the food adds, or nothing when the target does not eat it.
std::optional<int> CanBeUsedAsFood(int draggedId, int targetId);
/// Feeds the object under the finger, or else the one on the drag's last cell. False when neither takes the food.
bool DragEnForFeedBehaviorResponse(int draggedId, Loan<MapObject> underFinger, Point lastValidCell);
/// The food itself is the caller's to remove.
bool FedMapObject(int draggedId, Loan<MapObject> target);
/// A drop of food: feeds as `DragEnForFeedBehaviorResponse` does, takes the food off the map and, in the base camp,
/// reports the meal through the outbox. False, with nothing changed, when neither candidate takes the food.
bool FeedWithFood(Loan<MapObject> food, Loan<MapObject> underFinger, Point lastValidCell);

Loan<MapObject> FindFeedEntity(const MapObjectGameData& data);
/// Empties the list of objects that can be fed.
void InitFeedMgrData();

}  // namespace MapMgr
