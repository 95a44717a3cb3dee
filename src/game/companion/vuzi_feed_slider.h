// A smaller satiety bar of the companion, with a claim button. The companion carries it hidden: nothing fills it yet.
#pragma once

#include "base/ref.h"
#include "engine/canvas/button.h"
#include "engine/text/label.h"
#include "ui/bindable_view.h"

class SpriteSlider;
struct VuziEatData;

class VuziFeedSlider : public BindableView {
 public:
  const Ref<VuziEatData>& Data() const { return data_; }
  void SetData(Ref<VuziEatData> data) { data_ = std::move(data); }
  void RefreshSlider() {}
  void Show() {}

 private:
  void OnAwake() override;

  Handle<SpriteSlider> slider;
  Handle<Label> sliderValueText, apText;
  Handle<Button> button;
  Ref<VuziEatData> data_;
  BINDINGS(VuziFeedSlider, slider, sliderValueText, button, apText)
};
