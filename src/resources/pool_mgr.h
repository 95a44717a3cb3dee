// The nodes under which pooled views live.
#pragma once

#include "base/event.h"

class Node;

/// A scene gives the containers through one `<PoolMgr>` node, with nodes named poolRoot, objectCanvas, floatingCanvas
/// and tipCanvas below it. Without it they are empty, and pools stay at the top of the scene.
namespace PoolMgr {

/// For things in the world.
Handle<Node> PoolRoot();
/// For widgets that follow map objects.
Handle<Node> ObjectCanvas();
/// For floating messages.
Handle<Node> FloatingCanvas();
/// For tips, flying icons and speech bubbles.
Handle<Node> TipCanvas();

/// Destroys the instances of every `ViewPool`, lent or free, and starts the pools afresh. `Scene::Reset` does so too.
void ResetAllPools();

}  // namespace PoolMgr
