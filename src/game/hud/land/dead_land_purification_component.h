// The label with the power that a dead cell needs. A touch elsewhere, or any drag, clears all of them.
#pragma once

#include "base/ordered_map.h"
#include "game/map/model/map_fwd.h"
#include "ui/bindable_view.h"

struct DeadLandTableData;

class DeadLandPurificationComponent : public BindableView {
 public:
  static inline OrderedMap<Point, Loan<DeadLandPurificationComponent>> deadLandDict;

  static void ShowSliderComponent(Ref<const DeadLandTableData> data, Point point);
  static void ClearDeadLandTip();

  void Show(Ref<const DeadLandTableData> data);

 private:
  void OnAwake() override;

  Handle<Label> purificationCountText;
  BINDINGS(DeadLandPurificationComponent, purificationCountText)
};
