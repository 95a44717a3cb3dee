// The bar that shows how far a dead cell has healed.
#pragma once

#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/map/model/point.h"

class DeadLandTipComponent : public Component {
 public:
  static inline OrderedMap<Point, Loan<DeadLandTipComponent>> deadLandDict;
  static void ShowSliderComponent(int min, int now, int max, Point point, bool showText);
  static void ClearDeadLandTip();
  void Show(int min, int now, int max, std::string_view sortingLayer, int baseOrder, bool showText);
};
