/*
 * Answers which shapes lie at a point or along a ray. Colliders list themselves while enabled;
 * RaycastAll walks that list, asks those on the wanted layers for their distance and keeps the
 * hits sorted, and the other queries are built on it. World corners are cached on first use and
 * rebuilt after the node moves or the outline changes.
 */
#include "engine/input/collider.h"

#include <algorithm>
#include <tuple>

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(BoxCollider2D)
REGISTER_COMPONENT(PolygonCollider2D)

namespace {

constexpr float kMiss = std::numeric_limits<float>::infinity();

/// In the order they were enabled, which settles ties the same way in every run. Never destroyed, since nodes may
/// outlive the other statics.
std::vector<Collider2D*>& Running() {
  static auto* colliders = new std::vector<Collider2D*>;
  return *colliders;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::tuple<float, float, float> Rank(const RaycastHit2D& hit) {
  const Vec3 position = hit.node->Position();
  return {hit.distance, position.z, position.y};
}

}  // namespace

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  OutlineChanged();
}

Rect Collider2D::Bounds() const {
  WorldCorners();
  return bounds_;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  if (!Bounds().Contains(point)) return false;
  bool inside = false;
  Vec2 from = corners_.back();
  for (const Vec2 to : corners_) {
    // Edges crossed to the right of the point are counted, and an odd number means inside. A level
    // edge never spans, so the division below is never by zero.
    const bool spans = (from.y > point.y) != (to.y > point.y);
    if (spans && point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) inside = !inside;
    from = to;
  }
  return inside;
}

float Collider2D::DistanceAlong(Vec2 origin, Vec2 direction) const {
  if (OverlapPoint(origin)) return 0;
  if (direction == Vec2(0) || corners_.empty()) return kMiss;
  float nearest = kMiss;
  Vec2 from = corners_.back();
  for (const Vec2 to : corners_) {
    if (const float slant = Cross(direction, to - from); slant != 0) {
      // For a ray from (-3, 0) along (1, 0) and an edge from (-1, 1) to (-1, -1), slant is -2,
      // alongRay -4 / -2 = 2 and alongEdge -1 / -2 = 0.5: a hit 2 away, halfway along the edge.
      const float alongRay = Cross(from - origin, to - from) / slant;
      const float alongEdge = Cross(from - origin, direction) / slant;
      if (alongRay >= 0 && alongEdge >= 0 && alongEdge <= 1) nearest = std::min(nearest, alongRay);
    }
    from = to;
  }
  return nearest;
}

void Collider2D::ReadAttributes(Attributes& attributes) { attributes.Read("offset", offset_); }

void Collider2D::OnEnable() {
  OutlineChanged();  // A clone's corners are still its original's.
  Running().push_back(this);
}

// The list holds bare pointers, so a collider must leave it before it goes away.
void Collider2D::OnDisable() { std::erase(Running(), this); }

const std::vector<Vec2>& Collider2D::WorldCorners() const {
  const Node& node = GetNode();
  // The version tells of a moved node, the empty list of a changed outline.
  if (!corners_.empty() && transformVersion_ == node.TransformVersion()) return corners_;
  transformVersion_ = node.TransformVersion();
  corners_ = Outline();
  for (Vec2& corner : corners_) corner = node.ToWorld(Vec3(corner + offset_, 0));
  const Vec2 first = corners_.empty() ? Vec2(node.Position()) : corners_.front();
  bounds_ = {first, first};
  for (const Vec2 corner : corners_) bounds_ = bounds_.Union({corner, corner});
  return corners_;
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  OutlineChanged();
}

void BoxCollider2D::ReadAttributes(Attributes& attributes) {
  Collider2D::ReadAttributes(attributes);
  attributes.Read("size", size_);
}

std::vector<Vec2> BoxCollider2D::Outline() const {
  const Vec2 half = size_ / 2.f;
  // Neighbours in this list form the edges, so the corners must go round the box and not across
  // it.
  return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  OutlineChanged();
}

void PolygonCollider2D::ReadAttributes(Attributes& attributes) {
  Collider2D::ReadAttributes(attributes);
  attributes.Read("points", points_);
}

namespace Physics2D {

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
  // Makes distances come out in world units, which the length and the hit point count on.
  direction = Normalized(direction);
  std::vector<RaycastHit2D> hits;
  for (Collider2D* collider : Running()) {
    if (!Layers::Contains(layers, collider->GetNode().Layer())) continue;
    const float distance = collider->DistanceAlong(origin, direction);
    // A miss is tested by itself because a length of infinity would let it through.
    if (distance == kMiss || distance > length) continue;
    const RaycastHit2D hit{collider, collider->GetNode(), origin + direction * distance, distance};
    // Goes in behind hits of equal rank, so ties stay in the order of enabling.
    hits.insert(std::ranges::upper_bound(hits, Rank(hit), {}, Rank), hit);
  }
  return hits;
}

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
  const std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, length, layers);
  return hits.empty() ? RaycastHit2D() : hits.front();
}

std::vector<Handle<Collider2D>> OverlapPointAll(Vec2 point, LayerMask layers) {
  std::vector<Handle<Collider2D>> colliders;
  for (const RaycastHit2D& hit : RaycastAll(point, Vec2(0), 0, layers)) colliders.push_back(hit.collider);
  return colliders;
}

Handle<Collider2D> OverlapPoint(Vec2 point, LayerMask layers) { return Raycast(point, Vec2(0), 0, layers).collider; }

}  // namespace Physics2D
