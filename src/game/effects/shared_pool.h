// A view pool that several uses share, each of which can take back its own instances and leave the others.
#pragma once

#include "resources/view_pool.h"

template <class T>
class SharedPool : public ViewPool<T> {
 public:
  using ViewPool<T>::ViewPool;

 protected:
  using Use = std::vector<Loan<T>>;

  Loan<T> GetFor(Use& use) { return use.emplace_back(this->Get()); }
  void Recycle(Use& use) {
    for (const Loan<T>& instance : std::exchange(use, {})) this->RecycleOne(instance);
  }
};
