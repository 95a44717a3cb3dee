#include "game/effects/fruit_group.h"

REGISTER_COMPONENT(FruitGroup)

FruitGroup& FruitGroup::SetInitLayer() {
  if (orderList_.empty()) {
    for (const Handle<Node>& fruit : fruitList) {
      if (const auto sprite = fruit->GetComponent<SpriteRenderer>())
        orderList_.emplace_back(sprite, sprite->SortingOrder());
    }
  }
  return SetAmount(static_cast<int>(fruitList.size()));
}

FruitGroup& FruitGroup::SetAmount(int amount) {
  for (int i = 0; i < std::ssize(fruitList); ++i) fruitList[i]->SetActive(i < amount);
  return *this;
}

FruitGroup& FruitGroup::SetLayer(std::string_view layerName, int sortingOrder) {
  for (const auto& [sprite, order] : orderList_) {
    sprite->SetSortingLayer(layerName);
    sprite->SetSortingOrder(sortingOrder + order);
  }
  return *this;
}
