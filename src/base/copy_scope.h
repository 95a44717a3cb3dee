// Copies a group of objects so that their handles to each other lead to the copies.
#pragma once

#include <vector>

#include "base/object.h"

/// While it lives, a copied handle to an included object points to that object's copy, made yet or not.
class CopyScope {
 public:
  CopyScope() = default;
  CopyScope(const CopyScope&) = delete;
  CopyScope& operator=(const CopyScope&) = delete;
  ~CopyScope();

  /// Include every object of the group before copying the first; then copy each exactly once.
  void Include(const Object& original);

 private:
  std::vector<detail::Anchor*> originals_;
};
