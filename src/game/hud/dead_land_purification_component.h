// The label that tells how much healing a dead cell needs.
#pragma once

#include "engine/scene/component.h"
#include "game/map/model/map_fwd.h"

struct DeadLandTableData;

class DeadLandPurificationComponent : public Component {
 public:
  static inline OrderedMap<Point, Loan<DeadLandPurificationComponent>> deadLandDict;

  static void ShowSliderComponent(Ref<const DeadLandTableData> data, Point point);
  static void ClearDeadLandTip();

  void Show(Ref<const DeadLandTableData> data);
};
