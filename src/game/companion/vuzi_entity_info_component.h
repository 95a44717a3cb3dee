// Over the companion: its name, its satiety and the lightning that it has stored.
#pragma once

#include "base/ref.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "ui/bindable_view.h"

struct VuziEatData;

class VuziEntityInfoComponent : public BindableView {
 public:
  void SetData(Ref<VuziEatData> data);
  /// Shows the claim bubble while the own companion has something to hand over in the base camp.
  void APButtonState();
  void HideName();

 private:
  void OnAwake() override;
  void Refresh();
  void EventVuziEatingProgressRefreshHandler();
  void EventNameChangedHandler();
  void EventNameShowChangedHandler();
  void OnAPButtonClick();

  Handle<Label> apCountText, nameText, satietyText;
  Handle<Node> apRecieveTip, satietyBar;
  Handle<Button> apButton;
  Handle<Image> satietyFill;
  Ref<VuziEatData> data_;
  BINDINGS(VuziEntityInfoComponent, apCountText, nameText, satietyText, apRecieveTip, satietyBar, apButton, satietyFill)
};
