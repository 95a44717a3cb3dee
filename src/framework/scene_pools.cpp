/*
 * Lends copies of a template node and takes them back for reuse. A copy passes from LendNode to
 * its borrower and returns through ReturnNode, which hides it, ends its loans and only then marks
 * it free. The holder is the parent of new, lent and free copies alike.
 */
#include "framework/scene_pools.h"

template class BasicPool<Handle<Node>>;

EngineObjectPool::EngineObjectPool(Handle<Node> original)
    : template_(std::move(original)), parent_(Node::Create(template_->Name())) {}

Handle<Node> EngineObjectPool::CreateInstance() { return template_->Clone(parent_); }

std::string EngineObjectPool::Describe(const Handle<Node>& node) const {
  const Handle<Node>& named = node ? node : template_;
  return named ? named->Name() : "";
}

Handle<Node> EngineObjectPool::LendNode() {
  // Destroyed copies must leave the pool first, or Lend could hand one out.
  ForgetIf([](const Handle<Node>& node) { return !node || node->IsBeingDestroyed(); });
  const Handle<Node> node = Lend();
  node->SetParent(parent_);
  return node;
}

void EngineObjectPool::ReturnNode(Handle<Node> node) {
  if (!MayReturn(node)) return;
  node->SetActive(false);
  node->SetParent(parent_);
  // Raised before the loans end, so listeners can still reach the copy through them.
  Event_ReturnPool.Raise(node);
  node->EndLoans();
  for (const auto& component : node->OwnedComponents()) component->EndLoans();
  MarkFree(node);
}

void EngineObjectPool::AddFreeNode() {
  const Handle<Node> node = LendNode();
  node->SetActive(false);
  MarkFree(node);
}

SceneObjectPool::SceneObjectPool(Handle<Node> original, Handle<Node> container)
    : EngineObjectPool(std::move(original)) {
  if (container) Parent()->SetParentInPlace(container);
}

Loan<Node> SceneObjectPool::GetInstance(bool selfActive) {
  const Loan<Node> node = LendNode();
  node->SetLocalScale(1);
  node->SetActive(selfActive);
  return node;
}

void SceneObjectPool::Clear() {
  // Destroying comes first, since the base's Clear forgets the copies.
  for (const Handle<Node>& node : GetPoolData()) {
    if (node) node->Destroy();
  }
  EngineObjectPool::Clear();
}
