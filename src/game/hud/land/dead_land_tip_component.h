// The bar over a dead cell, which shows for a moment how far it has healed.
#pragma once

#include "base/ordered_map.h"
#include "base/point.h"
#include "game/hud/bars/world_bar.h"

class DeadLandTipComponent : public WorldBar {
 public:
  static inline OrderedMap<Point, Loan<DeadLandTipComponent>> deadLandDict;

  static void ShowSliderComponent(int min, int now, int max, Point point, bool showText);
  static void ClearDeadLandTip();

  /// Slides from `min` to `now`, out of `max`.
  void Show(int min, int now, int max, std::string_view sortingLayer, int baseOrder, bool showText);

 private:
  void Recycle();

  Point point_;
  int timer_ = 0;

  Handle<Node> iconSprite;
  BINDINGS(DeadLandTipComponent, iconSprite)
};
