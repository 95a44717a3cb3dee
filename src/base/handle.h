// Pointers that do not own, and that are empty instead of dangling once their object is gone.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>

#include "base/object.h"

/// Points to a node, a component or any other `Object`. Using an empty handle throws `EmptyReference`.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : link_(object) {}
  Handle(T& object) : link_(&object) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Handle(const Handle<U>& other) : link_(other.link_) {}

  /// The object or null, for the length of a call only.
  T* Get() const { return static_cast<T*>(link_.Get()); }
  T* operator->() const {
    Object* object = link_.Get();
    if (!object) detail::ThrowEmpty(typeid(T*));
    return static_cast<T*>(object);
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return link_.Get() != nullptr; }

  /// The same object as a `U`; empty if it is none.
  template <class U>
  Handle<U> As() const {
    return dynamic_cast<U*>(link_.Get());
  }

  /// Stays the same after the object's end, so a handle can be a key.
  const void* Identity() const { return link_.Identity(); }
  friend bool operator==(const Handle& a, const Handle& b) { return a.Identity() == b.Identity(); }
  friend bool operator==(const Handle& handle, std::nullptr_t) { return !handle; }

 private:
  template <class>
  friend class Handle;
  template <class>
  friend class Loan;

  detail::Link link_;
};

/// A handle to a pooled object that is also empty once the object has gone back to its pool.
template <class T>
class Loan {
 public:
  Loan() = default;
  Loan(std::nullptr_t) {}
  Loan(Handle<T> object) : handle_(std::move(object)), loan_(handle_ ? CurrentLoan() : 0) {}
  Loan(T* object) : Loan(Handle<T>(object)) {}
  Loan(T& object) : Loan(Handle<T>(object)) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Loan(const Loan<U>& other) : handle_(other.handle_), loan_(other.loan_) {}

  T* Get() const { return *this ? handle_.Get() : nullptr; }
  T* operator->() const {
    if (!*this) detail::ThrowEmpty(typeid(T*));
    return handle_.Get();
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return handle_ && loan_ == CurrentLoan(); }

  template <class U>
    requires(std::same_as<U, T> || std::convertible_to<T*, U*>)
  operator Handle<U>() const {
    return *this ? Handle<U>(handle_) : Handle<U>();
  }

  const void* Identity() const { return handle_.Identity(); }
  friend bool operator==(const Loan& a, const Loan& b) { return a.Identity() == b.Identity() && a.loan_ == b.loan_; }
  friend bool operator==(const Loan& loan, const Handle<T>& handle) { return loan && loan.handle_ == handle; }
  friend bool operator==(const Loan& loan, const T* object) { return loan.Get() == object; }
  friend bool operator==(const Loan& loan, std::nullptr_t) { return !loan; }

 private:
  template <class>
  friend class Loan;

  std::uint32_t CurrentLoan() const { return handle_.link_.Identity()->loan; }

  Handle<T> handle_;
  std::uint32_t loan_ = 0;
};

template <class T>
struct std::hash<Handle<T>> {
  std::size_t operator()(const Handle<T>& handle) const { return std::hash<const void*>{}(handle.Identity()); }
};

template <class T>
struct std::hash<Loan<T>> {
  std::size_t operator()(const Loan<T>& loan) const { return std::hash<const void*>{}(loan.Identity()); }
};

/// A callback without parameters or result.
using Action = std::function<void()>;

/// Wraps a callback so that it does nothing, and gives a default result, once `owner` (a handle or loan) is empty.
template <class Owner, class Callback>
auto Guarded(Owner owner, Callback callback) {
  return [owner = std::move(owner), callback = std::move(callback)]<class... Args>(
             Args&&... args) mutable -> std::invoke_result_t<Callback&, Args...> {
    if (owner) return callback(std::forward<Args>(args)...);
    return std::invoke_result_t<Callback&, Args...>();
  };
}

/// The usual form: `Guarded(this, [this] { ... })`.
template <class T, class Callback>
auto Guarded(T* owner, Callback callback) {
  return Guarded(Handle<const Object>(owner), std::move(callback));
}
