/*
 * Builds, copies, moves and searches the tree of nodes. Each node is owned by its parent's list
 * or, without a parent, by the scheduler's list of roots; `Attach` and `Detach` move that
 * ownership. Changes to the tree settle the links first, then tell components, and `SyncActive`
 * finally brings `activeInHierarchy_` and the components' own state up to date. Callbacks can
 * change the tree again, which is why several loops work on a snapshot or by index.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <unordered_map>

#include "base/copy_scope.h"
#include "base/debug.h"
#include "base/strings.h"
#include "engine/scene/scheduler.h"

namespace {

/// Depth-first, parents before children.
template <class NodeType, class Visit>
void Walk(NodeType& node, const Visit& visit) {
  visit(node);
  for (const auto& child : node.OwnedChildren()) Walk<NodeType>(*child, visit);
}

}  // namespace

Handle<Node> Node::Create(std::string name, Handle<Node> parent) {
  Node& node = Attach(std::unique_ptr<Node>(new Node), parent.Get());
  node.name_ = std::move(name);
  // Set directly, without `SyncActive`, as a new node has no components to wake. The parent hears
  // of the child only after its name, state and layer are in place.
  node.activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  if (parent) {
    node.layer_ = parent->layer_;
    parent->NotifyChildrenChanged();
  }
  return node;
}

// Copies the node's own settings only. Parent, children and components are linked by `CopyTree`
// and `Attach`, and `activeInHierarchy_` is settled by the `SyncActive` at the end of `Clone`.
Node::Node(const Node& original)
    : Object(original),
      name_(original.name_),
      localPosition_(original.localPosition_),
      localRotation_(original.localRotation_),
      localScale_(original.localScale_),
      layer_(original.layer_),
      activeSelf_(original.activeSelf_) {}

Node::~Node() {
  // One by one, so that a destructor that looks around sees no half-destroyed list.
  while (!children_.empty()) children_.back()->Detach();
  // Components go after the children and last added first. Each leaves the list before it is
  // deleted, while its node still exists.
  while (!components_.empty()) {
    const std::unique_ptr<Component> last = std::move(components_.back());
    components_.pop_back();
  }
}

std::unique_ptr<Node> Node::CopyTree() const {
  std::unique_ptr<Node> copy(new Node(*this));
  for (const auto& component : components_) {
    Component& twin = *copy->components_.emplace_back(component->type_->copy(*component));
    // `Component`'s copy constructor takes over neither the node nor the type, so both are set
    // here. `OnAttach` is not called: the components it would add are copied like the others.
    twin.node_ = copy.get();
    twin.type_ = component->type_;
  }
  for (const auto& child : children_) Attach(child->CopyTree(), copy.get());
  return copy;
}

Handle<Node> Node::Clone(Handle<Node> parent) const {
  std::unique_ptr<Node> copy;
  {
    CopyScope scope;
    // Every original is made known to the scope before the first copy, because a handle may lead
    // to a node or component that is copied later.
    Walk(*this, [&scope](const Node& node) {
      scope.Include(node);
      for (const auto& component : node.components_) scope.Include(*component);
    });
    copy = CopyTree();
  }
  Node& clone = Attach(std::move(copy), parent.Get());
  clone.NotifyMoved();
  return clone;
}

void Node::Destroy() { Scheduler::Doom(*this); }

void Node::DestroyChildren() {
  // The loop relies on `Destroy` only dooming a child: deletion at the frame's end leaves
  // `children_` unchanged here.
  for (const auto& child : children_) child->Destroy();
}

std::string Node::Path() const { return parent_ ? parent_->Path() + '/' + name_ : name_; }

void Node::SetLayerRecursively(int layer) {
  Walk(*this, [layer](Node& node) { node.layer_ = layer; });
}

void Node::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) == active) return;
  // At this point the parent's components see the new `activeSelf_` but still the old
  // `activeInHierarchy_`.
  if (parent_) parent_->NotifyChildrenChanged();
  SyncActive();
}

void Node::SyncActive() {
  // All flags first, so that a component that wakes finds the whole tree in its new state.
  // Plain pointers are safe here, since nothing is deleted before the frame's end.
  std::vector<Component*> affected;
  const auto update = [&affected](const auto& self, Node& node) -> void {
    const bool active = node.activeSelf_ && (!node.parent_ || node.parent_->activeInHierarchy_);
    // An unchanged flag ends the descent, since the nodes below depend on it and on their own
    // switch. A child switched off by itself is thus skipped when its parent goes off or on.
    if (std::exchange(node.activeInHierarchy_, active) == active) return;
    for (const auto& component : node.components_) affected.push_back(component.get());
    for (const auto& child : node.children_) self(self, *child);
  };
  update(update, *this);
  for (Component* component : affected) component->SyncState();
}

std::vector<std::unique_ptr<Node>>& Node::Siblings() const { return parent_ ? parent_->children_ : Scheduler::Roots(); }

Node& Node::Attach(std::unique_ptr<Node> node, Node* parent) {
  // The parent is set first, because `Siblings` uses it to choose the list that will own the node.
  node->parent_ = parent;
  node->MarkWorldStale();
  return *node->Siblings().emplace_back(std::move(node));
}

// Finds the list before clearing `parent_`, which would lead to the roots instead. The caller gets
// the ownership; dropping the result deletes the node, as the destructor does on purpose.
std::unique_ptr<Node> Node::Detach() {
  auto& siblings = Siblings();
  const auto place = siblings.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*place);
  siblings.erase(place);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Handle<Node> parent) {
  if (parent.Get() == parent_) return;
  // `IsInside` counts the node itself, so this refuses both its own self and any descendant,
  // either of which would close a cycle.
  if (parent && parent->IsInside(*this)) {
    return Debug::LogError(Format("{0} cannot become a child of {1}", Path(), parent->Path()));
  }
  Node* oldParent = parent_;
  Attach(Detach(), parent.Get());
  if (oldParent) oldParent->NotifyChildrenChanged();
  NotifyMoved();
}

void Node::NotifyMoved() {
  // `Collect` gives a separate list of the whole subtree, so a callback may add components or move
  // nodes without upsetting the loop.
  for (Component* component : Collect(&Is<Component>, Inactive::Include)) component->OnParentChanged();
  if (parent_) parent_->NotifyChildrenChanged();
  SyncActive();
}

void Node::NotifyChildrenChanged() {
  // By index and with the size read anew, since a callback may add a component and make the vector
  // move its elements.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnChildrenChanged();
}

bool Node::IsInside(const Node& ancestorOrSelf) const {
  return this == &ancestorOrSelf || (parent_ && parent_->IsInside(ancestorOrSelf));
}

Handle<Node> Node::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[index].get() : nullptr;
}

std::vector<Handle<Node>> Node::Children() const {
  std::vector<Handle<Node>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(*child);
  return children;
}

int Node::SiblingIndex() const {
  // From the back, where the nodes that come and go most often are.
  const auto& siblings = Siblings();
  // The node must be in the list, as nothing else ends the search.
  int index = static_cast<int>(siblings.size()) - 1;
  while (siblings[index].get() != this) --index;
  return index;
}

void Node::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  const auto from = siblings.begin() + SiblingIndex();
  const auto to = siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  // Shifts the nodes between the two places by one and keeps their order. In A B C D, moving B to
  // 3 gives A C D B, and moving D to 1 gives A D B C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  if (parent_) parent_->NotifyChildrenChanged();
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

Handle<Node> Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children_) {
    if (child->name_ != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return *child;
    // Siblings may share a name: if the rest of the path is not below this one, the next of that
    // name is tried.
    if (Handle<Node> found = child->Find(path.substr(slash + 1))) return found;
  }
  return {};
}

// Depth-first from this node itself, so a match deep below the first child comes before the second
// child.
Handle<Node> Node::FindDescendant(std::string_view name) const {
  if (Strings::EqualsIgnoringCase(name_, name)) return const_cast<Node*>(this);
  for (const auto& child : children_) {
    if (Handle<Node> found = child->FindDescendant(name)) return found;
  }
  return {};
}

Component& Node::AddComponent(const ComponentType& type) {
  Component& component = *components_.emplace_back(type.create());
  component.node_ = this;
  component.type_ = &type;
  // Needs the node and type set above. Components that `OnAttach` adds to an active node wake
  // before this one, and the reference survives the list's growth because the list holds pointers.
  component.OnAttach();
  component.SyncState();
  return component;
}

std::vector<Component*> Node::Collect(Match match, Inactive inactive, std::size_t limit) const {
  // Whether a component matches depends on its class alone, and a cast that fails, as most do, is dear.
  struct Key {
    Match match;
    const ComponentType* type;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Key& key) const {
      return std::hash<Match>{}(key.match) * 31 ^ std::hash<const ComponentType*>{}(key.type);
    }
  };
  static std::unordered_map<Key, bool, Hash> known;
  const auto matching = [match](const Component& component) {
    const auto [place, added] = known.try_emplace({match, component.type_});
    if (added) place->second = match(component);
    return place->second;
  };

  std::vector<Component*> found;
  const auto search = [&](const auto& self, const Node& node) -> void {
    for (const auto& component : node.components_) {
      if (found.size() < limit && matching(*component)) found.push_back(component.get());
    }
    for (const auto& child : node.children_) {
      // Only children are tested for being active; the node where the search starts is searched in
      // either case. Reaching `limit` also stops the descent.
      if (found.size() < limit && (child->activeSelf_ || inactive == Inactive::Include)) self(self, *child);
    }
  };
  search(search, *this);
  return found;
}
