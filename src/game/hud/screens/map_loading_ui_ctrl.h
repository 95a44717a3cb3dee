// Covers the map while it is built.
#pragma once

#include "ui/ui_base.h"

class MapLoadingUICtrl : public UIBase {
 public:
  /// Whether the bar shows and the dots run.
  void SetInfo(bool needSlider) { sliderSceneObject->SetActive(needSlider); }
  /// From 0; more than 1 counts as 1.
  void SetMapLoadValue(float progress);

 private:
  void OnUpdate() override;

  float dotSeconds_ = 0;

  Handle<Image> loadingSlider;
  Handle<Label> progressText, desText;
  Handle<Node> sliderSceneObject;
  BINDINGS(MapLoadingUICtrl, loadingSlider, progressText, desText, sliderSceneObject)
};
