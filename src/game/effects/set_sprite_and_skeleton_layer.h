// Moves all renderers of a template to one sorting layer, keeping their order among themselves.
#pragma once

#include "engine/scene/component.h"

class SetSpriteAndSkeletonLayer : public Component {
 public:
  /// Keeps the orders.
  void SetLayerData(std::string_view sortingLayerName);
  void SetLayerData(std::string_view sortingLayerName, int sortingOrder);
};
