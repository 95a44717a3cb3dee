// A piece of behaviour or appearance on a node, called by the scene through its life.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/handle.h"
#include "engine/scene/routine.h"

class Attributes;
class Component;
class Node;

/// How components of one class are made and copied.
struct ComponentType {
  Component* (*create)();
  Component* (*copy)(const Component& original);

  /// A class that cannot be copied starts afresh in a clone.
  template <class T>
  static const ComponentType& Of() {
    static constexpr ComponentType type{[]() -> Component* { return new T; },
                                        [](const Component& original) -> Component* {
                                          if constexpr (std::is_copy_constructible_v<T>)
                                            return new T(static_cast<const T&>(original));
                                          return new T;
                                        }};
    return type;
  }

  /// The class that layout files call `name`, or null.
  static const ComponentType* Find(std::string_view name);
  static bool Register(std::string_view name, const ComponentType& type);
};

/// Lets layout files name a component class, as a tag or in `script`. Stands in the class's source file.
#define REGISTER_COMPONENT(Class) \
  [[maybe_unused]] static const bool kRegistered##Class = ComponentType::Register(#Class, ComponentType::Of<Class>());

/// Cloning a node copies its components with their copy constructors: handles into the cloned tree lead to the
/// clone's own objects, and events start without listeners.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& original) : Object(original), enabled_(original.enabled_) {}

  Node& GetNode() const { return *node_; }
  const ComponentType& Type() const { return *type_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on a node that is active in the hierarchy.
  bool IsRunning() const { return running_; }

  /// Shorthands for the node's operations; the templates are defined in node.h.
  void SetActive(bool active);
  bool ActiveSelf() const;
  template <class T>
  Handle<T> GetComponent() const;

  /// Removes this component, not its node, at the end of the frame.
  void DestroyComponent();

  /// Runs the routine up to its first wait. It ends when the node is deactivated or this component destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Takes the settings that a layout file gives this node. The whole tree exists by then, and nothing is awake.
  virtual void ReadAttributes(Attributes&) {}
  /// Written by `BINDINGS`; see attributes.h.
  virtual void BindFields(Attributes&) {}

 protected:
  /// When added to a node, active or not (but not when cloned): the place to add components that this one needs.
  virtual void OnAttach() {}
  /// Once, when the node is first active. The order among the nodes of a tree is parents first.
  virtual void OnAwake() {}
  virtual void OnEnable() {}
  /// Once, before the first update.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only after an `OnAwake`.
  virtual void OnDestroy() {}
  /// The application leaves the screen or comes back, or is about to end.
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  /// This node or an ancestor got another parent. Like the next, also called while inactive.
  virtual void OnParentChanged() {}
  /// A child came, went, changed place or was switched on or off.
  virtual void OnChildrenChanged() {}

 private:
  friend class Node;
  friend class Scheduler;

  // The defaults take the component off that update's list, so a class pays only for those it overrides.
  virtual void OnUpdate();
  virtual void OnFixedUpdate();
  virtual void OnLateUpdate();

  /// Calls `OnAwake`, `OnEnable` or `OnDisable` as the state of the node and of this component require.
  void SyncState();
  void End();

  Node* node_ = nullptr;  ///< The owner, which outlives this.
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool running_ = false;
  bool started_ = false;
  bool ended_ = false;
  bool hasRoutines_ = false;
  std::uint8_t unusedUpdates_ = 0;  ///< Bits by `Scheduler::Phase`, like the next.
  std::uint8_t listedUpdates_ = 0;
};
