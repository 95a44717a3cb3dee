// The base of everything that handles point to and that listeners, tweens and routines are tied to.
#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

class Object;

/// Thrown when an empty `Handle`, `Loan` or `Ref` is used.
class EmptyReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {

/// Outlives its object for as long as a handle points to it.
struct Anchor {
  Object* object = nullptr;
  Anchor* copy = nullptr;  ///< Set only while a `CopyScope` copies the object.
  std::uint32_t loan = 0;  ///< How often the object has gone back to its pool.
  std::atomic<std::uint32_t> uses = 1;
};

/// A counted pointer to an anchor: the untyped core of `Handle` and `Loan`.
class Link {
 public:
  Link() = default;
  explicit Link(const Object* object);
  Link(const Link& other);
  Link(Link&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
  Link& operator=(Link other) noexcept;
  ~Link();

  Object* Get() const { return anchor_ ? anchor_->object : nullptr; }
  const Anchor* Identity() const { return anchor_; }

 private:
  Anchor* anchor_ = nullptr;
};

[[noreturn]] void ThrowEmpty(const std::type_info& pointerType);

}  // namespace detail

/// Something whose end others can notice. A copy is a new object with handles of its own.
class Object {
 public:
  Object();
  Object(const Object& original);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  /// Empties every `Loan` of this object. Pools call it when they take the object back.
  void EndLoans() { ++anchor_->loan; }

 private:
  friend class detail::Link;
  friend class CopyScope;

  detail::Anchor* anchor_;
};
