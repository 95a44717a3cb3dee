// A finger that shows a drag on the map, again and again.
#pragma once

#include "engine/scene/component.h"
#include "resources/view_pool.h"

class TutorialFingerDrag : public Component {
 public:
  /// Ignored while the finger is playing.
  void Init(float startX, float startY, float endX, float endY);
};

inline ViewPool<TutorialFingerDrag> PoolMgr_TutorialFingerDrag{"TutorialFingerDrag"};
