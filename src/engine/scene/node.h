// A named place in the scene tree: a transform, children, and the components that give it looks and behaviour.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/handle.h"
#include "engine/scene/component.h"

/// Whether a search looks at inactive nodes too.
enum class Inactive { Skip, Include };

class Node final : public Object {
 public:
  /// An active node on its parent's layer; without a parent, a root of the scene.
  static Handle<Node> Create(std::string name, Handle<Node> parent = {});
  /// A deep copy with the same name and local transform. Its components wake before this returns, if it is active.
  Handle<Node> Clone(Handle<Node> parent = {}) const;
  /// Destroys this node and all below it at the end of the frame. Until then its handles stay usable.
  void Destroy();
  void DestroyChildren();
  bool IsBeingDestroyed() const { return doomed_; }
  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The names from the root down, joined by slashes.
  std::string Path() const;

  /// The render layer (see layers.h), by which cameras and queries choose nodes.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy

  Handle<Node> Parent() const { return parent_; }
  /// Keeps the local transform, so the node moves with its new parent. Empty makes it a root.
  void SetParent(Handle<Node> parent);
  /// Keeps the world position, rotation and scale.
  void SetParentInPlace(Handle<Node> parent);
  bool IsInside(const Node& ancestorOrSelf) const;

  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Empty for an index out of range.
  Handle<Node> Child(int index) const;
  /// A copy, safe to walk while the tree changes.
  std::vector<Handle<Node>> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  /// The child of that name, or the node at a path such as "panel/title". Inactive nodes count.
  Handle<Node> Find(std::string_view path) const;
  /// The first node of that name, ignoring case, depth-first from this node itself. Inactive nodes count.
  Handle<Node> FindDescendant(std::string_view name) const;

  // Transform. Rotations are Euler angles in degrees, applied about z, then x, then y.

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
  Vec3 LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Vec3 degrees);

  Vec3 Position() const { return WorldMatrix()[3]; }
  void SetPosition(Vec3 position);
  /// The sum of the local rotations and the product of the local scales, from the root down.
  Vec3 Rotation() const;
  void SetRotation(Vec3 degrees);
  Vec3 WorldScale() const;

  const Mat4& WorldMatrix() const {
    if (worldStale_) UpdateWorldMatrix();
    return world_;
  }
  /// Changes whenever the world matrix does, so that what is derived from it can be cached.
  std::uint32_t TransformVersion() const {
    WorldMatrix();
    return transformVersion_;
  }
  Vec3 ToWorld(Vec3 localPoint) const;
  /// An axis that is scaled to nothing gives 0.
  Vec3 ToLocal(Vec3 worldPoint) const;

  // Components. A search gives an empty handle when there is none.

  template <class T>
  Handle<T> AddComponent() {
    return static_cast<T&>(AddComponent(ComponentType::Of<T>()));
  }
  Component& AddComponent(const ComponentType& type);

  template <class T>
  Handle<T> GetComponent() const {
    return FindComponent<T>();
  }
  template <class T>
  Handle<T> GetOrAddComponent() {
    T* component = FindComponent<T>();
    return component ? Handle<T>(component) : AddComponent<T>();
  }
  /// Depth-first from this node itself.
  template <class T>
  Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    const auto found = Collect(&Is<T>, inactive, 1);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<Handle<T>> components;
    for (Component* component : Collect(&Is<T>, inactive)) components.emplace_back(static_cast<T*>(component));
    return components;
  }
  /// Upwards from this node itself.
  template <class T>
  Handle<T> GetComponentInParent() const {
    for (const Node* node = this; node; node = node->parent_) {
      if (T* component = node->FindComponent<T>()) return component;
    }
    return {};
  }
  /// As `GetComponent`, but a pointer for the length of a call; `T` may also be an interface.
  template <class T>
  T* FindComponent() const {
    for (const auto& component : components_) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  /// For the engine's own walks, which must not change the tree meanwhile.
  const std::vector<std::unique_ptr<Node>>& OwnedChildren() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return components_; }

 private:
  friend class Scheduler;
  friend class RenderQueue;

  using Match = bool (*)(const Component&);
  template <class T>
  static bool Is(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
  }

  Node() = default;
  Node(const Node& original);

  std::vector<Component*> Collect(Match match, Inactive inactive, std::size_t limit = SIZE_MAX) const;
  std::unique_ptr<Node> CopyTree() const;
  std::vector<std::unique_ptr<Node>>& Siblings() const;
  static Node& Attach(std::unique_ptr<Node> node, Node* parent);
  std::unique_ptr<Node> Detach();
  void SyncActive();
  void NotifyMoved();
  void NotifyChildrenChanged();
  void MarkWorldStale();
  void UpdateWorldMatrix() const;

  /// Hears when a node with renderers in the render queue may have moved, so that the queue looks at those alone.
  static inline void (*onQueuedNodeMoved)(Node& node) = nullptr;

  std::string name_;
  Node* parent_ = nullptr;  ///< The owner, which outlives this.
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPosition_{0};
  Vec3 localRotation_{0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable std::uint32_t transformVersion_ = 0;
  mutable bool worldStale_ = true;

  int layer_ = 0;
  /// How many of its renderers the render queue holds.
  std::uint16_t queuedRenderers_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistent_ = false;
  bool doomed_ = false;
};

template <class T>
Handle<T> Component::GetComponent() const {
  return node_->GetComponent<T>();
}
