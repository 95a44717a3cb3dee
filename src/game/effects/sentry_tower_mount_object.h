// The escorts of the monster that is mounted on a sentry tower.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/skeleton/skeleton_animation.h"
#include "resources/view_pool.h"

class MapObject;

class SentryTowerMountObject : public Component {
 public:
  /// Lets the soldiers of that monster wander around the tower. For the same monster, it only moves their centre.
  void RefreshSkeleton(int id, Handle<MapObject> wanderTagert);
  /// For the map editor: the monster's figure, and no escorts.
  void RefreshSkeleton(int id);
  void Clear();

 private:
  Handle<SkeletonAnimation> skeletonAnimation;
  int id_ = 0;
  std::vector<Loan<MapObject>> mapobjectList_;
  BINDINGS(SentryTowerMountObject, skeletonAnimation)
};

inline ViewPool<SentryTowerMountObject> PoolMgr_SentryTowerMountObject{
    "SentryTowerMountObject",
    PoolMgr::PoolRoot,
    {.beforeOne = &SentryTowerMountObject::Clear, .beforeAll = &SentryTowerMountObject::Clear}};
