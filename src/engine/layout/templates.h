// Trees of nodes built from layout files: screens, cells, map objects and scenes. See docs/layouts.md.
#pragma once

#include <string_view>

#include "base/handle.h"

class Node;

namespace Templates {

/// The named layout as a tree that never wakes, to be cloned; built on first use. Empty, with an error, if unknown.
Handle<Node> Load(std::string_view name);
bool Exists(std::string_view name);
/// A live clone of `Load(name)`.
Handle<Node> Instantiate(std::string_view name, Handle<Node> parent = {});
/// Makes each child of the layout a root of the scene. All of them exist before the first wakes.
void InstantiateAsRoots(std::string_view name);

/// A live tree from layout text, which may use the theme.
Handle<Node> InstantiateText(std::string_view xml, Handle<Node> parent = {});

/// After the assets have changed: later loads read them anew. Trees that were handed out stay usable.
void ForgetAll();

}  // namespace Templates
