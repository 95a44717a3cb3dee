// The coloured rays that turn slowly behind an offer. In a layout: `<Lighting name="x" size="200"/>`.
#pragma once

#include "engine/canvas/image.h"
#include "engine/scene/attributes.h"
#include "engine/tween/tween.h"

enum class LightingColor { Orange, Blue, Violet };

class LightingComponent : public Component {
 public:
  /// Fades in the first time.
  void Init(LightingColor lightingColor);

 private:
  Handle<Image> lightingImage;
  Tween tweener_;
  BINDINGS(LightingComponent, lightingImage)
};
