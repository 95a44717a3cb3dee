#include "game/effects/set_sprite_and_skeleton_layer.h"

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

REGISTER_COMPONENT(SetSpriteAndSkeletonLayer)

void SetSpriteAndSkeletonLayer::OnAwake() { Collect(); }

/// Also before the node first wakes, for one that is sorted while it is still hidden.
void SetSpriteAndSkeletonLayer::Collect() {
  if (!renderers_.empty()) return;  // a clone has its original's
  renderers_ = GetNode().GetComponentsInChildren<Renderer>(Inactive::Include);
  for (const Handle<Renderer>& renderer : renderers_) sortingOrderList_.push_back(renderer->SortingOrder());
}

void SetSpriteAndSkeletonLayer::SetLayerData() {
  Collect();
  for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->SetSortingOrder(sortingOrderList_[i]);
}

void SetSpriteAndSkeletonLayer::SetLayerData(std::string_view sortingLayerName, int sortingOrder) {
  Collect();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    renderers_[i]->SetSortingLayer(sortingLayerName);
    renderers_[i]->SetSortingOrder(sortingOrder + sortingOrderList_[i]);
  }
}
