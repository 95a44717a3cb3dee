// The house screen's tab with the companion's name and satiety.
#pragma once

#include "base/ref.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "ui/bindable_view.h"

class MapObject;
struct VuziEatData;

class VuziHouseUI_VuziInfoInterface : public BindableView {
 public:
  // Until this has run, refresh events change nothing. Each call takes the record anew and
  // restarts the figure and the bar.
  void Show(const MapObject& vuzi);

 private:
  void OnAwake() override;
  void ShowName();
  void ShowProgress();
  void AskForName();

  Handle<SkeletonGraphic> vuziFigure;
  Handle<Label> useNameText, nameText, actionPointCountText, actionPointDesText;
  Handle<Image> progressSliderValue;
  Handle<Button> nameEditButton;
  Handle<Toggle> nameShowToggle;
  // The eating record of the companion last shown, and null before that. The name and progress
  // labels are read from it again at each refresh event.
  Ref<VuziEatData> record_;
  BINDINGS(VuziHouseUI_VuziInfoInterface, vuziFigure, useNameText, nameText, actionPointCountText, actionPointDesText,
           progressSliderValue, nameEditButton, nameShowToggle)
};
