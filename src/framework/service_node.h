// The persistent nodes on which services get their frame.
#pragma once

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

/// The one component `T`, on a root of that name that survives scene loads. Made on first use.
template <class T>
T& ServiceNode(const char* name) {
  static Handle<T> instance;
  if (!instance) {
    const Handle<Node> node = Node::Create(name);
    Scene::MakePersistent(*node);
    instance = node->AddComponent<T>();
  }
  return *instance;
}
