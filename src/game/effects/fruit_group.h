// A cluster of fruits on a map object.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"

class FruitGroup : public Component {
 public:
  /// Shows every fruit; the first call also notes their orders for `SetLayer`.
  FruitGroup& SetInitLayer();
  /// Shows the first so many.
  FruitGroup& SetAmount(int amount);
  /// Keeps their order among themselves.
  FruitGroup& SetLayer(std::string_view layerName, int sortingOrder);
  void DropOneFruit(int postion) { fruitList.at(postion)->SetActive(false); }
  void AppearFruit(int postion) { fruitList.at(postion)->SetActive(true); }

 private:
  std::vector<Handle<Node>> fruitList;
  /// The fruits' renderers, and the order of each in the template.
  std::vector<Handle<SpriteRenderer>> spriteRendererList;
  std::vector<int> orderList;
  BINDINGS(FruitGroup, fruitList)
};
