// Flat shapes on nodes, and the queries that find them. Depth only orders the answers.
#pragma once

#include <limits>
#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/node.h"

/// An outline in its node's space. Queries see it while it is enabled on an active node, on that node's layer.
class Collider2D : public Component {
 public:
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// In the world.
  Rect Bounds() const;
  bool OverlapPoint(Vec2 point) const;
  /// How far a ray with a direction of length 1 goes until it meets the shape: 0 from inside, infinity for a miss.
  float DistanceAlong(Vec2 origin, Vec2 direction) const;

  void ReadAttributes(Attributes& attributes) override;

 protected:
  /// The corners in order, around the offset.
  virtual std::vector<Vec2> Outline() const = 0;
  void OutlineChanged() { corners_.clear(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  const std::vector<Vec2>& WorldCorners() const;

  Vec2 offset_{0};
  mutable std::vector<Vec2> corners_;
  mutable Rect bounds_{};
  mutable std::uint32_t transformVersion_ = 0;
};

/// Attributes: `size`, `offset`.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  void ReadAttributes(Attributes& attributes) override;

 private:
  std::vector<Vec2> Outline() const override;

  Vec2 size_{1};
};

/// Attributes: `points` ("x y; x y; ..."), `offset`.
class PolygonCollider2D : public Collider2D {
 public:
  void SetPoints(std::vector<Vec2> points);
  void ReadAttributes(Attributes& attributes) override;

 private:
  std::vector<Vec2> Outline() const override { return points_; }

  std::vector<Vec2> points_;
};

struct RaycastHit2D {
  Handle<Collider2D> collider;
  Handle<Node> node;
  Vec2 point{0};
  float distance = 0;

  explicit operator bool() const { return static_cast<bool>(collider); }
};

namespace Physics2D {

inline constexpr float kEndless = std::numeric_limits<float>::max();

/// Front to back: by their nodes' depth, and at one depth the lower on the screen first.
std::vector<Handle<Collider2D>> OverlapPointAll(Vec2 point, LayerMask layers = Layers::kAll);
Handle<Collider2D> OverlapPoint(Vec2 point, LayerMask layers = Layers::kAll);

/// Nearest first. A ray without a direction finds what lies at its origin.
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float length = kEndless,
                                     LayerMask layers = Layers::kAll);
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float length = kEndless, LayerMask layers = Layers::kAll);

}  // namespace Physics2D
