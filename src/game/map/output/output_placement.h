// Turns articles into things on the map and gains for the player. Nothing here is reported to the server.
#pragma once

#include <optional>
#include <vector>

#include "game/map/manager/placement.h"
#include "game/map/manager/registry.h"
#include "game/map/model/map_enums.h"
#include "tables/article.h"

/// Where an output goes.
struct OutputAttachData {
  Vec3 postion{0};
  /// Whether the player is told when nothing at all found room.
  bool showNoPostionTip = true;
  std::vector<Point> isEmptyPointList;  ///< Occupied cells that count as empty.
  int radius = kWholeMap;
  Loan<MapObject> derivativeMapObject;  ///< The spawner around which to place, if there is one.
  /// Gold beyond the player's limit, which goes into an overflow sack.
  std::optional<int> spillOverValue;
};

struct OutputReturnData {
  /// Credits the gains, once the caller has built its message.
  void AddNumericalInGame() const;
  /// Lists an object that has been placed.
  void AddBuilt(const Loan<MapObject>& object);

  OutputResultEnum outputResultType = OutputResultEnum::None;
  MapObjectList buildMapObject;  ///< Everything placed; the next two split it.
  MapObjectList buildMonsterList;
  MapObjectList buildGridEntityList;
  std::vector<Article> notPutInList;
  std::vector<Article> increaseNumericalList;  ///< Supplies that are not yet credited.
};

namespace MapMgr {

OutputReturnData OutputSceneObjectList(const std::vector<Article>& articles, Vec3 position, bool showTip);
OutputReturnData OutputSceneObjectList(const std::vector<Article>& articles, const std::vector<Point>& emptyPoints,
                                       Vec3 position, bool showTip);
OutputReturnData OutputDerivativeSceneObjectList(Loan<MapObject> spawner, const std::vector<Article>& articles,
                                                 Vec3 position, bool showTip, int radius);
OutputReturnData OutputOneSceneObject(Article article, Vec3 position, bool showTip);
/// Takes the supplies as gains, and leaves every object unplaced.
OutputReturnData OnlyAddGameSuppliesList(const std::vector<Article>& articles, Vec3 position, bool showTip);
/// One object, or none when there is no room.
Loan<MapObject> OutputOneMapObject(int id, const OutputAttachData& options);

/// Says that the map is full, if that is why nothing was placed.
void ShowNoPostionTip(const OutputReturnData& result);

/// Each id once, in the order of first appearance, with its counts added up.
std::vector<Article> MergeSameID(const std::vector<Article>& articles);

Vec3 GetWorldPosByPointCenter(Point point);

}  // namespace MapMgr
