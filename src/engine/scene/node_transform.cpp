// The transform of a node: local values, and the world matrix that is derived from them on demand.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/node.h"

namespace {

// A divisor of 0 gives 0, so a flattened axis puts no infinity into a stored transform.
float Divide(float dividend, float divisor) { return divisor == 0 ? 0 : dividend / divisor; }

}  // namespace

void Node::SetLocalPosition(Vec3 position) {
  // The exchange stores the new value and hands back the old one; setting an equal value leaves
  // the cached matrix and its version alone.
  if (std::exchange(localPosition_, position) != position) MarkWorldStale();
}

void Node::SetLocalScale(Vec3 scale) {
  if (std::exchange(localScale_, scale) != scale) MarkWorldStale();
}

void Node::SetLocalRotation(Vec3 degrees) {
  if (std::exchange(localRotation_, degrees) != degrees) MarkWorldStale();
}

void Node::SetPosition(Vec3 position) { SetLocalPosition(parent_ ? parent_->ToLocal(position) : position); }

Vec3 Node::Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }
// Turns a world sum into a local share: under a parent whose rotations add up to 30, asking for 90
// stores 60.
void Node::SetRotation(Vec3 degrees) { SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees); }
Vec3 Node::WorldScale() const { return parent_ ? parent_->WorldScale() * localScale_ : localScale_; }

void Node::SetParentInPlace(Handle<Node> parent) {
  // The world values are read first, because SetParent keeps the local ones and so changes these.
  const Vec3 position = Position();
  const Vec3 rotation = Rotation();
  const Vec3 scale = WorldScale();
  SetParent(parent);
  const Vec3 outer = parent_ ? parent_->WorldScale() : Vec3(1);
  // A world scale of 2 under a parent of scale 4 becomes a local 0.5.
  SetLocalScale({Divide(scale.x, outer.x), Divide(scale.y, outer.y), Divide(scale.z, outer.z)});
  SetRotation(rotation);
  SetPosition(position);
}

Vec3 Node::ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }

Vec3 Node::ToLocal(Vec3 worldPoint) const {
  // The plane and the depth are inverted apart, since flat things often have a depth scale of 0.
  const Mat4& m = WorldMatrix();
  const Vec3 offset = worldPoint - Vec3(m[3]);
  // The determinant of the x and y axes. With scales 2 and 3 it is 6, and an offset of (4, 6)
  // gives (4 * 3 / 6, 6 * 2 / 6) = (2, 2).
  const float area = m[0].x * m[1].y - m[1].x * m[0].y;
  return {Divide(offset.x * m[1].y - offset.y * m[1].x, area), Divide(offset.y * m[0].x - offset.x * m[0].y, area),
          Divide(offset.z, m[2].z)};
}

void Node::MarkWorldStale() {
  // Below a stale node everything is stale already.
  if (std::exchange(worldStale_, true)) return;
  // Told once per change from fresh to stale; further moves stay silent until the matrix has been
  // read again.
  if (queuedRenderers_ > 0) onQueuedNodeMoved(*this);
  for (const auto& child : children_) child->MarkWorldStale();
}

void Node::UpdateWorldMatrix() const {
  // Asking the parent refreshes all stale ancestors first, so a fresh node never sits below a
  // stale one. MarkWorldStale relies on that when it stops early.
  Mat4 matrix = parent_ ? parent_->WorldMatrix() : Mat4(1);
  matrix = glm::translate(matrix, localPosition_);
  if (localRotation_.y != 0) matrix = glm::rotate(matrix, glm::radians(localRotation_.y), Vec3(0, 1, 0));
  if (localRotation_.x != 0) matrix = glm::rotate(matrix, glm::radians(localRotation_.x), Vec3(1, 0, 0));
  if (localRotation_.z != 0) matrix = glm::rotate(matrix, glm::radians(localRotation_.z), Vec3(0, 0, 1));
  world_ = glm::scale(matrix, localScale_);
  worldStale_ = false;
  ++transformVersion_;
}
