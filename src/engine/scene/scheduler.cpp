/*
 * Decides which component is called when, and carries out destruction late. Components that begin
 * to run are enlisted as newcomers and per phase; `RunPhase` first starts the newcomers, then
 * calls the phase's list and prunes it. `Doom` only queues, and `DestroyDoomed` ends and frees
 * what has gathered. The lists hold handles, not owners, so an entry whose object has gone reads
 * as empty and is passed over.
 */
#include "engine/scene/scheduler.h"

#include "base/debug.h"

namespace {

std::vector<Handle<Component>> updateLists[Scheduler::kPhaseCount];
std::vector<Handle<Component>> newcomers;
std::vector<Handle<Node>> doomedNodes;
std::vector<Handle<Component>> doomedComponents;

}  // namespace

std::vector<std::unique_ptr<Node>>& Scheduler::Roots() {
  // Never destroyed: components must end through `Scene::Reset`, while the services that they use still exist.
  static auto& roots = *new std::vector<std::unique_ptr<Node>>;
  return roots;
}

void Scheduler::Enlist(Component& component) {
  if (!component.started_) newcomers.emplace_back(component);
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    // Bit n stands for phase n: with unused bits 0 and 2 set, only kUpdate gets an entry. The
    // listed bits prevent a second entry when a component stops and runs again before the list is
    // pruned.
    if ((component.unusedUpdates_ | component.listedUpdates_) >> phase & 1) continue;
    component.listedUpdates_ |= 1 << phase;
    updateLists[phase].emplace_back(component);
  }
}

void Scheduler::StartNewcomers() {
  // By index, since OnStart may enlist more components; those are started in this same pass.
  for (std::size_t i = 0; i < newcomers.size(); ++i) {
    Component* component = newcomers[i].Get();
    // One that is not running is dropped here, and Enlist takes it in again when it next runs. The
    // same component may be queued twice, which `started_` catches.
    if (!component || !component->running_ || component->started_) continue;
    component->started_ = true;
    Debug::Contain([component] { component->OnStart(); });
  }
  newcomers.clear();
}

void Scheduler::RunPhase(Phase phase) {
  // In the order of the Phase enum, which indexes it.
  static constexpr void (Component::* kCalls[])() = {&Component::OnFixedUpdate, &Component::OnUpdate,
                                                     &Component::OnLateUpdate};
  StartNewcomers();
  auto& list = updateLists[phase];
  // The count is fixed beforehand, so components enlisted during the phase wait for its next run,
  // after their OnStart.
  for (std::size_t i = 0, count = list.size(); i < count; ++i) {
    Component* component = list[i].Get();
    // An older entry can begin to run again in the middle of the phase without having been started
    // yet, hence both tests.
    if (component && component->running_ && component->started_) Debug::Contain([&] { (component->*kCalls[phase])(); });
  }
  std::erase_if(list, [phase](const Handle<Component>& component) {
    if (!component) return true;
    const bool goes = !component->running_ || (component->unusedUpdates_ >> phase & 1);
    // The bit goes with the entry; if it stayed set, Enlist would never list the component again.
    if (goes) component->listedUpdates_ &= ~(1 << phase);
    return goes;
  });
}

void Scheduler::Doom(Node& node) {
  if (!std::exchange(node.doomed_, true)) doomedNodes.emplace_back(node);
}

void Scheduler::Doom(Component& component) { doomedComponents.emplace_back(component); }

std::vector<Handle<Component>> Scheduler::ComponentsBelow(const Node& node) {
  return node.GetComponentsInChildren<Component>(Inactive::Include);
}

void Scheduler::Destroy(Node& node) {
  // Ending one component may add others, or move a child away to safety.
  for (bool anyEnded = true; std::exchange(anyEnded, false);) {
    for (const Handle<Component>& component : ComponentsBelow(node)) {
      // The list is a snapshot, so each component is checked again: an earlier End may have moved
      // its node out of this tree, and then it must live on.
      if (component->ended_ || !component->GetNode().IsInside(node)) continue;
      component->End();
      anyEnded = true;
    }
  }
  const Handle<Node> parent = node.Parent();
  // The returned owner is dropped at once, which frees the node and all below it. `node` must not
  // be used after this, so the parent was fetched before.
  node.Detach();
  if (parent) parent->NotifyChildrenChanged();
}

void Scheduler::DestroyDoomed() {
  // Ending things may doom others. Each list is swapped for an empty one before its walk, so
  // additions go into the next round.
  while (!doomedNodes.empty() || !doomedComponents.empty()) {
    for (const Handle<Component>& component : std::exchange(doomedComponents, {})) {
      // Empty if it was doomed twice or went with its node.
      if (!component) continue;
      component->End();
      auto& owned = component->GetNode().components_;
      // Looked up only after End, which may have changed the node's component list.
      const auto place = std::ranges::find(owned, component.Get(), &std::unique_ptr<Component>::get);
      // Taken out before the erase, so the destructor runs when the list is whole again.
      const std::unique_ptr<Component> last = std::move(*place);
      owned.erase(place);
    }
    for (const Handle<Node>& node : std::exchange(doomedNodes, {})) {
      if (node) Destroy(*node);
    }
  }
}

// Gathered before any call, so a handler that changes the tree does not disturb the walk. Only
// active nodes are searched, the default of GetComponentsInChildren.
std::vector<Handle<Component>> Scheduler::AwakeComponents() {
  std::vector<Handle<Component>> awake;
  for (const auto& root : Roots()) {
    for (const Handle<Component>& component : root->GetComponentsInChildren<Component>()) {
      if (component->awake_) awake.push_back(component);
    }
  }
  return awake;
}

void Scheduler::NotifyPause(bool paused) {
  for (const Handle<Component>& component : AwakeComponents()) Debug::Contain([&] { component->OnPause(paused); });
}

void Scheduler::NotifyQuit() {
  for (const Handle<Component>& component : AwakeComponents()) Debug::Contain([&] { component->OnQuit(); });
}
