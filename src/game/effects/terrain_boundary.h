// The rocks that mark the rim of the defence map's open ground.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "resources/view_pool.h"

enum class BoundarySubEnum { Down1, Down2, Down3, Left1, Left2, Left3 };

/// One piece of the rim. Its template has a sprite for each `BoundarySubEnum`, in their order.
class TerrainBoundarySubSet : public Component {
 public:
  void ShowEnum(BoundarySubEnum type, int orderLayer);
  void PlayAppearAnimation();
  /// Goes back to its pool at the end.
  void PlayDisAppearAnimation();

 private:
  std::vector<Handle<SpriteRenderer>> allList;
  Handle<SpriteRenderer> shown_;
  BINDINGS(TerrainBoundarySubSet, allList)
};

inline ViewPool<TerrainBoundarySubSet> PoolMgr_TerrainBoundarySubSet{"TerrainBoundarySubSet"};
