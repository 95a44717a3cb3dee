// Objects that digest what is dropped on them, and hold the output until they are tapped.
#pragma once

#include <vector>

#include "game/map/model/map_fwd.h"

struct Article;
struct DevourTableData;

namespace MapMgr {

/// Whether some producer swallows it.
bool IsCanProduceed(int id);
bool CanStartProduce(Loan<MapObject> producer, Loan<MapObject> food);
/// The food leaves the map.
bool StartProduceMapObject(Loan<MapObject> producer, Loan<MapObject> food);
/// Rolls one production: its objects, then its amount of supplies.
std::vector<Article> GetProduceOutputList(const DevourTableData& produceData);
/// Lays out as much of the stock as finds room. False when there is no stock.
bool ProduceOutput(Loan<MapObject> producer);

}  // namespace MapMgr
