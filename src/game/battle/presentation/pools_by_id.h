// A family of pools whose templates are named after table ids, such as "Bullet_3".
#pragma once

#include <map>

#include "base/format.h"
#include "resources/view_pool.h"

template <class T>
class PoolsById {
 public:
  /// `T::Clear` runs on every instance that comes back.
  explicit PoolsById(std::string prefix) : prefix_(std::move(prefix)) {}

  /// Empty, after an error, for an id without a template.
  Loan<T> Get(int id) {
    const std::string name = Format("{0}_{1}", prefix_, id);
    if (!pools_.contains(id) && !ResMgr::Load<T>(name)) return {};
    const typename ViewPool<T>::Hooks hooks{.beforeOne = &T::Clear, .beforeAll = &T::Clear};
    return pools_.try_emplace(id, name, PoolMgr::PoolRoot, hooks).first->second.Get();
  }

  void RecycleOne(const Handle<T>& instance) {
    for (auto& [id, pool] : pools_) pool.RecycleOne(instance);
  }

  void RecycleAll() {
    for (auto& [id, pool] : pools_) pool.RecycleAll();
  }

  /// A copy, safe to walk while giving them back.
  std::vector<Loan<T>> Live() const {
    std::vector<Loan<T>> live;
    for (const auto& [id, pool] : pools_) std::ranges::copy(pool.Live(), std::back_inserter(live));
    return live;
  }

 private:
  std::string prefix_;
  std::map<int, ViewPool<T>> pools_;
};
