/*
 * Gives access to the container nodes of the scene and keeps the list of pools to be reset. The
 * component publishes itself in `instance` when it awakes, and the accessors give null until then.
 * Pools enter the list through `Enlist`, and a reset empties it again.
 */
#include "resources/pool_mgr.h"

#include "engine/scene/attributes.h"
#include "engine/scene/scene.h"
#include "resources/view_pool.h"

namespace PoolMgr {
namespace {

class Containers;
Handle<Containers> instance;

class Containers : public Component {
 public:
  Handle<Node> poolRoot;
  Handle<Node> objectCanvas;
  Handle<Node> floatingCanvas;
  Handle<Node> tipCanvas;

 private:
  void OnAwake() override { instance = this; }

  BINDINGS(Containers, poolRoot, objectCanvas, floatingCanvas, tipCanvas)
};

// The initializer is what matters: it registers the component type during static initialization.
// Nothing reads the flag itself.
[[maybe_unused]] const bool kRegistered = ComponentType::Register("PoolMgr", ComponentType::Of<Containers>());

/// The pools that have been used.
std::vector<Handle<ViewPoolBase>> usedPools;

}  // namespace

Handle<Node> PoolRoot() { return instance ? instance->poolRoot : nullptr; }
Handle<Node> ObjectCanvas() { return instance ? instance->objectCanvas : nullptr; }
Handle<Node> FloatingCanvas() { return instance ? instance->floatingCanvas : nullptr; }
Handle<Node> TipCanvas() { return instance ? instance->tipCanvas : nullptr; }

void ResetAllPools() {
  // The list is emptied before the loop, so a pool that enlists again during its reset joins the
  // new list and does not disturb this iteration.
  for (const Handle<ViewPoolBase>& pool : std::exchange(usedPools, {})) {
    if (pool) pool->Reset();
  }
}

}  // namespace PoolMgr

void ViewPoolBase::Enlist() {
  // Removing the pool first keeps it in the list once, however often it enlists.
  std::erase(PoolMgr::usedPools, Handle(this));
  PoolMgr::usedPools.emplace_back(this);
  Scene::onReset.Add(PoolMgr::ResetAllPools);
}

void ViewPoolBase::DestroyInstances(const EngineObjectPool& pool) {
  for (const Handle<Node>& lent : pool.GetOutPoolList()) {
    if (lent) lent->Destroy();
  }
  if (pool.Parent()) pool.Parent()->Destroy();
}
