// The show of a building that reaches a new level.
#pragma once

#include "game/effects/building_show.h"
#include "game/effects/set_sprite_and_skeleton_layer.h"
#include "resources/view_pool.h"

class BeLevelUp : public BuildingShow {
 public:
  void Show(Handle<MapObject> mapObject, int level, Action callback);
  void Hide();

 private:
  Handle<Node> towerAndRes, wall, basecamp;
  Handle<SetSpriteAndSkeletonLayer> setLayer;
  BINDINGS(BeLevelUp, towerAndRes, wall, basecamp, setLayer)
};

inline ViewPool<BeLevelUp> PoolMgr_BeLevelUp{"BeLevelUp"};
