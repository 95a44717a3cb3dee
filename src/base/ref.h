// Shared ownership of a record, compared by identity.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "base/object.h"

/// Keeps a record alive for all who hold it. Using an empty reference throws `EmptyReference`.
/// A record that needs a reference to itself derives from `std::enable_shared_from_this`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(std::shared_ptr<U> record) : record_(std::move(record)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : record_(other.Shared()) {}

  /// The record or null, for the length of a call only.
  T* Get() const { return record_.get(); }
  T* operator->() const {
    T* record = record_.get();
    if (!record) detail::ThrowEmpty(typeid(T*));
    return record;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// The same record as a `U`; empty if it is none.
  template <class U>
  Ref<U> As() const {
    return std::dynamic_pointer_cast<U>(record_);
  }
  const std::shared_ptr<T>& Shared() const { return record_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& ref, const T* record) { return ref.Get() == record; }
  friend bool operator==(const Ref& ref, std::nullptr_t) { return !ref; }

 private:
  std::shared_ptr<T> record_;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

/// Points back to a shared record without keeping it alive.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(const Ref<T>& ref) : record_(ref.Shared()) {}

  Ref<T> Lock() const { return record_.lock(); }
  explicit operator bool() const { return !record_.expired(); }

 private:
  std::weak_ptr<T> record_;
};

template <class T>
struct std::hash<Ref<T>> {
  std::size_t operator()(const Ref<T>& ref) const { return std::hash<const void*>{}(ref.Get()); }
};
