// Covers the map while it is built.
#pragma once

#include <string>

#include "ui/ui_base.h"

class MapLoadingUICtrl : public UIBase {
 public:
  /// Whether the bar shows and the dots run.
  void SetInfo(bool value);
  /// From 0; more than 1 counts as 1. Takes the dots off the label, which grow again from the next second on.
  void SetMapLoadValue(float percent);

 private:
  void OnCreate() override;
  void OnUpdate() override;

  static inline const std::string progressContent = "Map Loading";

  float mTimer = 0;  ///< Seconds since the last dot.
  int index = 0;     ///< The dots on the label.
  bool needSlider = false;

  Handle<Image> loadingSlider;
  Handle<Label> progressText, desText;
  Handle<Node> sliderSceneObject;
  BINDINGS(MapLoadingUICtrl, loadingSlider, progressText, desText, sliderSceneObject)
};
