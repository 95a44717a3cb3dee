// Pools that lend copies of a template. Every `Loan` of a copy's root is empty once the copy has come back.
#pragma once

#include "engine/scene/node.h"
#include "framework/generic_pool.h"

extern template class BasicPool<Handle<Node>>;

/// Keeps its copies under a holder that is named after the template; they are inactive while free.
/// A copy that is destroyed behind the pool's back is forgotten.
class EngineObjectPool : public BasicPool<Handle<Node>> {
 public:
  /// The holder.
  Handle<Node> Parent() const { return parent_; }
  void SetParent(Handle<Node> parent) { parent_ = std::move(parent); }

 protected:
  explicit EngineObjectPool(Handle<Node> original);

  Handle<Node> CreateInstance() override;
  std::string Describe(const Handle<Node>& node) const override;

  /// A copy under the holder, with the local transform that it had.
  Handle<Node> LendNode();
  void ReturnNode(Handle<Node> node);
  void AddFreeNode();

 private:
  Handle<Node> template_;
  Handle<Node> parent_;
};

class SceneObjectPool : public EngineObjectPool {
 public:
  /// The holder goes under `container`, and stays at the world's origin.
  explicit SceneObjectPool(Handle<Node> original, Handle<Node> container = {});

  /// At local scale 1.
  Loan<Node> GetInstance(bool selfActive = true);
  void RecycleInstance(Handle<Node> node) { ReturnNode(std::move(node)); }
  /// Destroys the free copies and forgets the lent ones.
  void Clear() override;
};

/// Lends the component `T` at the root of each copy.
template <class T>
class ComponentPool : public EngineObjectPool {
 public:
  /// The holder goes to the origin of `container`.
  explicit ComponentPool(Handle<T> original, Handle<Node> container = {}) : EngineObjectPool(original->GetNode()) {
    Parent()->SetParent(std::move(container));
  }

  Loan<T> GetInstance() {
    const Loan<T> instance = GetInstanceActiveFalse();
    instance->GetNode().SetActive(true);
    return instance;
  }
  /// Leaves a reused copy inactive, and a new one as the template is.
  Loan<T> GetInstanceActiveFalse() { return LendNode()->template GetComponent<T>(); }
  /// Prepares a free copy in advance.
  void CreateAndAddInstance() { AddFreeNode(); }

  void RecycleInstance(Handle<T> instance) { ReturnNode(instance ? &instance->GetNode() : nullptr); }

  std::vector<Loan<T>> GetOutPoolList() const {
    std::vector<Loan<T>> lent;
    for (const Handle<Node>& node : EngineObjectPool::GetOutPoolList()) {
      if (node) lent.emplace_back(node->GetComponent<T>());
    }
    return lent;
  }

  /// Destroys the component, but not the node, of each free copy, and forgets all copies.
  void Clear() override {
    for (const Handle<Node>& node : GetPoolData()) {
      if (node) node->GetComponent<T>()->DestroyComponent();
    }
    EngineObjectPool::Clear();
  }
};
