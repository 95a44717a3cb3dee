// Instances that are kept for reuse. A pool has no limit and never shrinks. Main thread only.
#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "base/event.h"
#include "base/ref.h"

namespace detail {

void ReportLentWhileFree(const std::string& instance);
void ReportDoubleReturn(const std::string& instance);
std::string DescribePooled(const std::type_info& type);

}  // namespace detail

/// The bookkeeping of every pool; `Item` is a `Ref` or a `Handle`. The instance returned longest ago is lent first.
template <class Item>
class BasicPool {
 public:
  BasicPool() = default;
  BasicPool(const BasicPool&) = delete;
  BasicPool& operator=(const BasicPool&) = delete;
  virtual ~BasicPool() = default;

  Event<const Item&> OnCreateItem;
  Event<const Item&> Event_OutPool;
  /// Raised before the pool takes the instance.
  Event<const Item&> Event_ReturnPool;

  /// Forgets every instance, free and lent.
  virtual void Clear() {
    outPutList_.clear();
    pool_.clear();
  }

  /// The free instances.
  const std::deque<Item>& GetPoolData() const { return pool_; }
  /// The lent instances in lending order; a copy, safe to walk while giving them back.
  std::vector<Item> GetOutPoolList() const { return outPutList_; }

 protected:
  virtual Item CreateInstance() = 0;
  virtual std::string Describe(const Item&) const { return detail::DescribePooled(typeid(Item)); }

  Item Lend() {
    Item item = TakeFreeOrNew();
    outPutList_.push_back(item);
    if (IsFree(item)) detail::ReportLentWhileFree(Describe(item));
    Event_OutPool.Raise(item);
    return item;
  }

  /// Logs and refuses an instance that is back already, since it would later be lent to two owners.
  bool MayReturn(const Item& item) const {
    if (item && !IsFree(item)) return true;
    detail::ReportDoubleReturn(Describe(item));
    return false;
  }

  void MarkFree(const Item& item) {
    std::erase(outPutList_, item);
    if (!IsFree(item)) pool_.push_back(item);
  }

  template <class Predicate>
  void ForgetIf(Predicate isGone) {
    std::erase_if(pool_, isGone);
    std::erase_if(outPutList_, isGone);
  }

 private:
  bool IsFree(const Item& item) const { return std::ranges::find(pool_, item) != pool_.end(); }

  Item TakeFreeOrNew() {
    if (pool_.empty()) {
      Item item = CreateInstance();
      OnCreateItem.Raise(item);
      return item;
    }
    Item item = std::move(pool_.front());
    pool_.pop_front();
    return item;
  }

  std::deque<Item> pool_;
  std::vector<Item> outPutList_;
};

/// A pool of plain records. One that comes back keeps its state.
template <class T>
class GenericPool : public BasicPool<Ref<T>> {
 public:
  Ref<T> GetInstance() { return this->Lend(); }

  /// Also takes a record that it never lent.
  void RecycleInstance(Ref<T> record) {
    if (!this->MayReturn(record)) return;
    this->Event_ReturnPool.Raise(record);
    if constexpr (std::derived_from<T, Object>) record->EndLoans();
    this->MarkFree(record);
  }

 protected:
  Ref<T> CreateInstance() override { return MakeRef<T>(); }
};
