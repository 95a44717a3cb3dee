// A list of listeners, each of which goes with its owner.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "base/handle.h"

/// Names one subscription, for `Event::Remove`.
enum class ListenerId : std::uint64_t { None };

namespace detail {

/// The part of `Event` that does not depend on its arguments.
class Listeners {
 public:
  Listeners() = default;
  /// Listeners belong to one event: a copy, such as that of a cloned button, starts without any.
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) { return *this; }

  void Remove(ListenerId id);
  /// Removes everything that `owner` added.
  void RemoveAll(const Handle<const Object>& owner);
  void Clear();
  bool Empty() const;

 protected:
  /// The bytes of a function or method pointer; zero for any other callable.
  using Key = std::array<char, 2 * sizeof(void*)>;
  using Call = std::function<void(void* arguments)>;

  template <class Pointer>
  static Key KeyOf(Pointer pointer) {
    Key key{};
    std::memcpy(key.data(), &pointer, sizeof pointer);
    return key;
  }

  ListenerId Insert(Handle<const Object> owner, Key key, Call call);
  void Erase(const Handle<const Object>& owner, Key key);
  void CallAll(void* arguments) const;

 private:
  struct Listener;
  void EraseIf(const std::function<bool(const Listener&)>& goes);

  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace detail

/// Raised over a snapshot, so listeners may come, go and raise it again; one removed meanwhile is not called.
/// A listener takes all of the arguments or none. Its exception is reported and the others still run.
/// Adding the same function or method twice keeps one subscription.
template <class... Args>
class Event : public detail::Listeners {
 public:
  /// `event.Add(this, &Screen::Refresh)` or `event.Add(this, [this] { ... })`.
  template <class Owner, class Listener>
  ListenerId Add(Owner* owner, Listener listener) {
    if constexpr (std::is_member_function_pointer_v<Listener>) {
      return Insert(owner, KeyOf(listener), [owner, listener](void* arguments) { Apply(arguments, listener, owner); });
    } else {
      return Insert(owner, {}, [listener](void* arguments) mutable { Apply(arguments, listener); });
    }
  }
  template <class Owner, class Listener>
  ListenerId Add(const Handle<Owner>& owner, Listener listener) {
    return Add(&*owner, std::move(listener));
  }
  /// A listener without an owner: a free function, or a lambda that captures nothing that can end.
  template <class Listener>
  ListenerId Add(Listener listener) {
    Key key{};
    if constexpr (std::is_pointer_v<Listener>) key = KeyOf(listener);
    return Insert({}, key, [listener](void* arguments) mutable { Apply(arguments, listener); });
  }

  using Listeners::Remove;
  template <class Method>
  void Remove(const Object* owner, Method method) {
    Erase(owner, KeyOf(method));
  }
  template <class Function>
  void Remove(Function* function) {
    Erase({}, KeyOf(function));
  }

  void Raise(Args... args) const {
    Arguments arguments{args...};
    CallAll(&arguments);
  }

 private:
  using Arguments = std::tuple<Args&...>;

  template <class Listener, class... Self>
  static void Apply(void* arguments, Listener& listener, Self... self) {
    if constexpr (std::is_invocable_v<Listener&, Self..., Args&...>) {
      std::apply([&](Args&... args) { std::invoke(listener, self..., args...); }, *static_cast<Arguments*>(arguments));
    } else {
      std::invoke(listener, self...);
    }
  }
};
