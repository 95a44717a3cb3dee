// Casts to a class of component that remember, for each concrete class, whether it is one. The engine's walks ask of
// every component on every frame, and a cast that fails, as most do, is dear.
#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/scene/node.h"

/// The component as a `T`, or null; `T` may also be an interface.
template <class T>
T* ComponentAs(const Component& component) {
  static std::unordered_map<const ComponentType*, bool> known;
  const auto [place, added] = known.try_emplace(&component.Type());
  if (added) place->second = dynamic_cast<const T*>(&component) != nullptr;
  if (!place->second) return nullptr;
  auto& mutableComponent = const_cast<Component&>(component);
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(&mutableComponent);
  } else {
    return dynamic_cast<T*>(&mutableComponent);
  }
}

/// As `Node::FindComponent`.
template <class T>
T* FindComponentOf(const Node& node) {
  for (const auto& component : node.OwnedComponents()) {
    if (T* match = ComponentAs<T>(*component)) return match;
  }
  return nullptr;
}

/// As `Node::GetComponentInParent`.
template <class T>
T* FindComponentAbove(const Node& node) {
  for (const Node* above = &node; above; above = above->Parent().Get()) {
    if (T* match = FindComponentOf<T>(*above)) return match;
  }
  return nullptr;
}
