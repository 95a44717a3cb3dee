// The patch of ground under a defence building.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "game/effects/set_sprite_and_skeleton_layer.h"
#include "resources/view_pool.h"

class TowerOutLine : public Component {
 public:
  /// `size` is the width of the footprint in cells; only 2, 3 and 8 have a patch.
  void Init(int size);

  Handle<SetSpriteAndSkeletonLayer> setLayer;

 private:
  Handle<SpriteRenderer> outLine2x2, outLine3x3, outLine4x4;
  BINDINGS(TowerOutLine, outLine2x2, outLine3x3, outLine4x4, setLayer)
};

inline ViewPool<TowerOutLine> PoolMgr_TowerOutLine{"TowerOutLine"};
