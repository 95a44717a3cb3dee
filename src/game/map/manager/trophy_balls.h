// Loot balls: floating objects that hold items until the player opens them.
// Every new ball appears above the same cell; a caller may move the one that it gets.
#pragma once

#include "game/map/manager/registry.h"

struct Article;
namespace data {
class FloatingInfo;
}

namespace MapMgr {

inline constexpr Point kTrophyInitPos{9, 9};

/// Shows a ball on the current map. Items of one id are added up.
Loan<MapObject> AddTrophyBallEntityByPos(const std::vector<Article>& items);
/// An empty ball of that object id.
Loan<MapObject> AddTrophyBallEntityByPos(int id);
Loan<MapObject> AddTrophyBallEntityByServerData(const data::FloatingInfo& info);

/// Stores a ball that the base camp shows when it is next entered.
Ref<MapObjectGameData> AddTrophyBallDataForBaseCamp(const std::vector<Article>& items);
void AddTrophyBallDataForBaseCampByServerData(const data::FloatingInfo& info);

/// Hand a ball to the base camp from anywhere: shown at once if the camp is, else stored.
void AddTrophyBallByBaseCamp(const std::vector<Article>& items);
Loan<MapObject> AddTrophyBallForBaseCmapByServerData(const data::FloatingInfo& info);

void RemoveTrophyBallEntity(Loan<MapObject> ball);

MapObjectsOfId GetTrophyBallById(int id);
Loan<MapObject> GetTrophyBallByIdAndOnlyId(int id, int onlyId);

}  // namespace MapMgr
