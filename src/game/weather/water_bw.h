// A wave on the sea around the base camp. After each play it moves to another spot near its cell.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/scene/component.h"
#include "engine/skeleton/skeleton_animation.h"

class WaterBW : public Component {
 public:
  /// Scatters the waves of the base camp, once its cells are built.
  static void CreateBW();
  static void RecycleBW();

 private:
  void Show(Vec2 basePos);
  void Wait(float seconds);
  void RefreshBW();

  Handle<SkeletonAnimation> loadAnimation;
  Vec2 basePos_{0};
  int timer_ = 0;
  BINDINGS(WaterBW, loadAnimation)
};
