// An icon that is pinned to a map object.
#pragma once

#include "resources/view_pool.h"

class SpriteLabel : public Component {
 public:
  void Init(std::string_view iconName, std::string_view atlasName);
  void SetPos(Vec3 localPosition) { GetNode().SetLocalPosition(localPosition); }
  /// In front of a square object of that many cells and that sorting.
  void SetLayer(int cellCount, std::string_view layerName, int baseOrder);
};

inline ViewPool<SpriteLabel> PoolMgr_SpriteLabel{"SpriteLabel", PoolMgr::PoolRoot};
