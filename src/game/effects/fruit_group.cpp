/*
 * Shows the first few fruits of a cluster and moves them all to another sorting layer.
 * SetInitLayer has to come before SetLayer, which works through the renderers noted there and
 * changes nothing while that list is empty.
 */
#include "game/effects/fruit_group.h"

REGISTER_COMPONENT(FruitGroup)

FruitGroup& FruitGroup::SetInitLayer() {
  // Read only once: after SetLayer the renderers hold shifted orders, and noting those would add
  // the offset twice.
  if (orderList.empty()) {
    for (const Handle<Node>& fruit : fruitList) {
      if (const auto sprite = fruit->GetComponent<SpriteRenderer>()) {
        spriteRendererList.push_back(sprite);
        orderList.push_back(sprite->SortingOrder());
      }
    }
  }
  return SetAmount(static_cast<int>(fruitList.size()));
}

FruitGroup& FruitGroup::SetAmount(int amount) {
  for (int i = 0; i < std::ssize(fruitList); ++i) fruitList[i]->SetActive(i < amount);
  return *this;
}

FruitGroup& FruitGroup::SetLayer(std::string_view layerName, int sortingOrder) {
  for (size_t i = 0; i < spriteRendererList.size(); ++i) {
    spriteRendererList[i]->SetSortingLayer(layerName);
    // Template orders 0 and 2 with a sortingOrder of 10 become 10 and 12.
    spriteRendererList[i]->SetSortingOrder(sortingOrder + orderList[i]);
  }
  return *this;
}
