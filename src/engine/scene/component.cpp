/*
 * Keeps the table of component classes by name and steers each component through its life.
 * `SyncState` compares the state of the node and the component with `awake_` and `running_` and
 * makes the calls that are due; `SetEnabled` and `End` change a flag and leave the rest to it.
 */
#include "engine/scene/component.h"
#include "engine/scene/component_names.h"

#include <map>

#include "base/debug.h"
#include "engine/scene/scheduler.h"

namespace {

// Local to a function, so that it exists whenever a registration in another source file runs
// during static initialization.
auto& RegisteredTypes() {
  static std::map<std::string_view, const ComponentType*> types;
  return types;
}

}  // namespace

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto found = RegisteredTypes().find(name);
  return found == RegisteredTypes().end() ? nullptr : found->second;
}

bool ComponentType::Register(std::string_view name, const ComponentType& type) {
  return RegisteredTypes().emplace(name, &type).second;
}

std::vector<std::string_view> ComponentNames::All() {
  std::vector<std::string_view> names;
  for (const auto& [name, type] : RegisteredTypes()) names.push_back(name);
  return names;
}

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Without a node the flag is only stored; `Node::AddComponent` syncs once the node is set.
  if (node_) SyncState();
}

void Component::SetActive(bool active) { node_->SetActive(active); }
bool Component::ActiveSelf() const { return node_->ActiveSelf(); }
void Component::DestroyComponent() { Scheduler::Doom(*this); }

RoutineId Component::StartRoutine(Routine routine) {
  if (!node_->ActiveInHierarchy()) {
    Debug::LogWarning(Format("A routine cannot start on the inactive node {0}", node_->Path()));
    return RoutineId::None;
  }
  // Set before the start, because the routine runs at once and may itself call `StopAllRoutines`.
  hasRoutines_ = true;
  return Routines::Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
  if (std::exchange(hasRoutines_, false)) Routines::StopAll(*this);
}

void Component::OnUpdate() { unusedUpdates_ |= 1 << Scheduler::kUpdate; }
void Component::OnFixedUpdate() { unusedUpdates_ |= 1 << Scheduler::kFixedUpdate; }
void Component::OnLateUpdate() { unusedUpdates_ |= 1 << Scheduler::kLateUpdate; }

void Component::SyncState() {
  if (!awake_ && !ended_ && node_->ActiveInHierarchy()) {
    // Set before the call, so that an `OnAwake` that switches the node off and on is not entered
    // again.
    awake_ = true;
    Debug::Contain([this] { OnAwake(); });
  }
  // Asked anew, since `OnAwake` may have deactivated the node.
  const bool active = !ended_ && node_->ActiveInHierarchy();
  if (!active) StopAllRoutines();
  if (running_ == (active && enabled_)) return;

  running_ = !running_;
  if (running_) Scheduler::Enlist(*this);
  Debug::Contain([this] { running_ ? OnEnable() : OnDisable(); });
}

void Component::End() {
  if (std::exchange(ended_, true)) return;
  SyncState();
  if (awake_) Debug::Contain([this] { OnDestroy(); });
}
