// What the sources of MapObject share for hanging pooled widgets on an object.
#pragma once

#include "engine/scene/node.h"
#include "game/effects/set_sprite_and_skeleton_layer.h"

namespace MapObjectWidgets {

/// Of a widget that is laid out in pixels.
inline constexpr float kPixelScale = 0.01f;

/// Hangs the widget upright on an anchor, and passes it on.
template <class T>
Loan<T> Attach(Loan<T> widget, const Handle<Node>& anchor, float scale = 1, Vec3 position = Vec3(0)) {
  Node& node = widget->GetNode();
  node.SetParent(anchor);
  node.SetLocalRotation(Vec3(0));
  node.SetLocalPosition(position);
  node.SetLocalScale(scale);
  return widget;
}

inline void SortAll(const Component& widget, std::string_view layer, int order) {
  if (const auto group = widget.GetComponent<SetSpriteAndSkeletonLayer>()) group->SetLayerData(layer, order);
}

}  // namespace MapObjectWidgets
