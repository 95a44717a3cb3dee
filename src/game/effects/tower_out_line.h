// The patch of ground under a defence building.
#pragma once

#include "game/effects/set_sprite_and_skeleton_layer.h"
#include "resources/view_pool.h"

class TowerOutLine : public Component {
 public:
  /// `size` is the width of the footprint in cells.
  void Init(int size);

  Handle<SetSpriteAndSkeletonLayer> setLayer;
};

inline ViewPool<TowerOutLine> PoolMgr_TowerOutLine{"TowerOutLine", PoolMgr::PoolRoot};
