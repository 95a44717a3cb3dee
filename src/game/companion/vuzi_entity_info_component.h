// Over the companion: its name, its satiety and the lightning that it has stored.
#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"

struct VuziEatData;

class VuziEntityInfoComponent : public Component {
 public:
  void SetData(Ref<VuziEatData> data);
  void APButtonState();
};
