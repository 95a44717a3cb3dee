// The links that are previewed while a wall is dragged.
#pragma once

#include "game/map/view/map_object.h"
#include "resources/view_pool.h"

class WallLinkForDragPool : public ViewPool<MapObject> {
 public:
  using ViewPool::ViewPool;
  Loan<MapObject> GetWallLinkForDrag() { return Get(); }
  /// When the wall is dropped, or the drag is given up.
  void RecycleAllWallLinkForDrag() { RecycleAll(); }
};

inline WallLinkForDragPool PoolMgr_WallLinkForDrag{"WallLinkForDrag"};
