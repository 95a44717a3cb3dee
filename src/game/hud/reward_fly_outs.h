// What is gained on the map flies from a world position there to its place on the HUD.
#pragma once

#include "base/geometry.h"
#include "base/handle.h"
#include "data.pb.h"

class MapObject;
struct Article;

namespace AnimMgr {

/// Gold, diamonds and lottery tickets; anything else stays.
void AddRewardDataAnimation(const Article& rewardData, Vec3 position);
/// Its supplies and blind boxes, on the defence map only.
void AddRewardDataAnimation(const data::RewardData& rewardData, Vec3 position);
/// In the base camp only.
void AddGoldBySellGoods(int price, Vec3 position);
/// A copy of a new object leaps between two places of the map, and the object itself pops up where it lands.
void PlayTipFlyAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos);
/// The copy of a sold object swells, fades and shrinks away; the callback follows a little later.
void GoodsDisappearAndNarrow(Handle<MapObject> copyMapObject, Action callback);

}  // namespace AnimMgr
