// The escorts of the monster that is mounted on a sentry tower.
#pragma once

#include "resources/view_pool.h"

class MapObject;

class SentryTowerMountObject : public Component {
 public:
  void RefreshSkeleton(int id, Handle<MapObject> wanderTagert);
  void Clear();
};

inline ViewPool<SentryTowerMountObject> PoolMgr_SentryTowerMountObject{"SentryTowerMountObject", PoolMgr::PoolRoot};
