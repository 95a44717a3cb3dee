// The show of a building that reaches a new level.
#pragma once

#include "resources/view_pool.h"

class MapObject;

class BeLevelUp : public Component {
 public:
  void Show(Handle<MapObject> mapObject, int level, Action callback);
  void Hide();
};

inline ViewPool<BeLevelUp> PoolMgr_BeLevelUp{"BeLevelUp", PoolMgr::PoolRoot};
