// Moves all renderers of a template to one sorting layer, keeping their order among themselves.
#pragma once

#include "engine/scene/component.h"

class Renderer;

/// It knows the renderers that its layout has, hidden or not, and none that come later.
class SetSpriteAndSkeletonLayer : public Component {
 public:
  /// Back to the template's orders, on whatever layer they are.
  void SetLayerData();
  void SetLayerData(std::string_view sortingLayerName, int sortingOrder = 0);

 private:
  void OnAwake() override;
  void Collect();

  std::vector<Handle<Renderer>> renderers_;
  std::vector<int> sortingOrderList_;
};
