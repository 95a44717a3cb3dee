// The patch of ground under a defence building.
#pragma once

#include "resources/view_pool.h"

class TowerOutLine : public Component {
 public:
  /// `size` is the width of the footprint in cells.
  void Init(int size);
};

inline ViewPool<TowerOutLine> PoolMgr_TowerOutLine{"TowerOutLine", PoolMgr::PoolRoot};
