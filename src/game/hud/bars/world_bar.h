// The base of the bars that stand over objects of the map.
#pragma once

#include "engine/tween/tween.h"
#include "ui/bindable_view.h"

/// Its layout is the template `WorldBar`: a small canvas with a fill and a label.
class WorldBar : public BindableView {
 public:
  /// Just in front of an object with that sorting.
  void SetSortingLayer(std::string_view sortingLayer, int sortingOrder);
  float Value() const { return forceground->FillAmount(); }

  Handle<Label> countdown;

 protected:
  /// Both end a running slide.
  void Fill(float share);
  Tween SlideTo(float share, float seconds);

  Handle<Canvas> barCanvas;
  Handle<Image> forceground;
  BINDINGS(WorldBar, countdown, barCanvas, forceground)
};
