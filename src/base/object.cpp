/*
 * Counts the holders of each object's anchor, so that a link can outlive its object and then reads
 * null. While a CopyScope is alive, the anchor of an included original carries a second anchor
 * meant for the copy. Links copied in that time go to this second anchor, so it does not matter
 * whether the link or the object is copied first.
 */
#include "base/object.h"

#include <utility>

#include "base/copy_scope.h"
#include "base/format.h"
#include "base/type_name.h"

namespace {

detail::Anchor* Retain(detail::Anchor* anchor) {
  if (anchor) anchor->uses.fetch_add(1, std::memory_order_relaxed);
  return anchor;
}

void Release(detail::Anchor* anchor) {
  if (anchor && anchor->uses.fetch_sub(1, std::memory_order_acq_rel) == 1) delete anchor;
}

}  // namespace

namespace detail {

Link::Link(const Object* object) : anchor_(object ? Retain(object->anchor_) : nullptr) {}

Link::Link(const Link& other)
    : anchor_(Retain(other.anchor_ && other.anchor_->copy ? other.anchor_->copy : other.anchor_)) {}

Link& Link::operator=(Link other) noexcept {
  std::swap(anchor_, other.anchor_);
  return *this;
}

Link::~Link() { Release(anchor_); }

void ThrowEmpty(const std::type_info& pointerType) {
  throw EmptyReference(Format("An empty {0} was used", TypeName(pointerType)));
}

}  // namespace detail

Object::Object() : anchor_(new detail::Anchor{this}) {}

// Adopts the anchor that Include prepared, to which copied links may already point; outside a
// CopyScope it makes its own.
Object::Object(const Object& original) : anchor_(Retain(original.anchor_->copy)) {
  if (!anchor_) anchor_ = new detail::Anchor;
  anchor_->object = this;
}

Object::~Object() {
  anchor_->object = nullptr;
  Release(anchor_);
}

void CopyScope::Include(const Object& original) {
  original.anchor_->copy = new detail::Anchor;
  originals_.push_back(original.anchor_);
}

CopyScope::~CopyScope() {
  for (detail::Anchor* original : originals_) Release(std::exchange(original->copy, nullptr));
}
