// On the defence map, the arrow that leads to a seal which can now be opened.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/text/world_label.h"
#include "resources/view_pool.h"

/// It runs along the edge of the view while its target is outside, and hangs over the target once that is in view.
/// It shows only after the tutorial has taught repairing.
class UnLockTerrainArrow : public Component {
 public:
  void Init(Vec3 postion);
  void Clear() { armed_ = false; }

 private:
  void OnAwake() override;
  void OnLateUpdate() override;
  /// Starts from the middle of the view again, after that time.
  void Approach(float delay);
  void Aim(Vec2 camera);

  Handle<Node> spriteRenderer, hideSpriteRenderer;
  Handle<WorldLabel> dragText;
  Vec2 tagertPostion_{0};
  bool armed_ = false;
  float shownFor_ = 0;  ///< Negative while it waits.
  BINDINGS(UnLockTerrainArrow, spriteRenderer, hideSpriteRenderer, dragText)
};

class UnLockTerrainArrowPool : public ViewPool<UnLockTerrainArrow> {
 public:
  UnLockTerrainArrowPool();

  Loan<UnLockTerrainArrow> GetUnLockTerrainArrow(Vec3 postion);
};

inline UnLockTerrainArrowPool PoolMgr_UnLockTerrainArrow;
