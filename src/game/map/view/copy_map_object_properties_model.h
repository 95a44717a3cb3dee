// Copies of map objects, which shows animate in place of the real ones. They come from pools of their own, have fresh
// data, and can never be touched.
#pragma once

#include <vector>

#include "base/handle.h"

class MapObject;
class Node;

namespace CopyMapObjectPropertiesModel {

using Copies = std::vector<Loan<MapObject>>;

/// These three do not place the copy.
Loan<MapObject> GetOneMapobject(Handle<MapObject> source);
Loan<MapObject> GetOneMapobject(int id);
Loan<MapObject> GetOneLandMapobject(Handle<MapObject> source);

/// Of an entity or a piece of land, in its place.
Loan<MapObject> CopyMapObject(Handle<MapObject> source);
Loan<MapObject> CopyMapObject(int id, Handle<Node> place);
/// Sources without data are left out.
Copies CopyMapObject(const std::vector<Loan<MapObject>>& sources);

/// What is no copy, or already back, is logged; the second keeps quiet.
void RecycleOneMapobject(Handle<MapObject> copy);
void RecycleOneMapobjectNoJuge(Handle<MapObject> copy);
void RecycleLandMapobject(Handle<MapObject> copy);

// Copies by purpose. Each `Recycle` without an argument takes back all of its purpose.

/// A copy of the creature that walks to the target, and then goes back by itself.
Loan<MapObject> GetCopyBuildingMapObject(Handle<MapObject> creature, Handle<MapObject> building);
void RecycleBuildingMapObject(Handle<MapObject> creature);
void RecycleBuildingMapObject();
Loan<MapObject> GetCopyCollecttingMapObject(Handle<MapObject> creature, Handle<MapObject> collectable);
void RecycleCollecttingMapObject(Handle<MapObject> creature);
void RecycleCollecttingMapObject();

Copies GetCopyMergeMapObject(const std::vector<Loan<MapObject>>& sources);
void RecycleMergeMapObject(Handle<MapObject> copy);
void RecycleMergeMapObject();

Copies GetCopyEditFormationMapObject(const std::vector<Loan<MapObject>>& sources);
void RecycleEditFormationMapObject(Handle<MapObject> copy);
void RecycleEditFormationMapObject();

Loan<MapObject> GetClickMapObject(Handle<MapObject> source);
void RecycleClickMapObject(Handle<MapObject> copy);

Loan<MapObject> GetSellOrDeleteEffectList(Handle<MapObject> source);
void RecycleSellOrDeleteEffectList(Handle<MapObject> copy);
void RecycleSellOrDeleteEffectList();

/// When a map is left. The copies of the formation editor and of taps stay out.
void ClearAllCopyMapObject();

}  // namespace CopyMapObjectPropertiesModel
