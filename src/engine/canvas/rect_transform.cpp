/*
 * Keeps each rectangle's size and node position in step with its parent. Setters store a value,
 * then call `Apply` for what follows from the parent's rectangle, request a layout pass for what
 * depends on content or a group, or do both. Public getters bring the layout up to date before
 * they read. `CurrentPosition`, `AnchorSpan` and `Apply` use the fields as they stand, so the pass
 * itself can call them.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/scene/component_cast.h"

void Widget::OnAttach() { rect_ = GetNode().GetOrAddComponent<RectTransform>(); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Has to precede the change of `anchored_`: afterwards `LayoutRoot` would no longer climb to the
  // group that is being left.
  if (!anchored_) RequestLayout();  // the row that it leaves closes the gap
  anchored_ = true;
  anchorMin_ = min;
  anchorMax_ = max;
  Apply(CurrentPosition());
}

void RectTransform::FillParent() {
  SetAnchors(Vec2(0), Vec2(1));
  SetOffsets(Vec2(0), Vec2(0));
}

void RectTransform::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  // The size stays the same, but the corners shift against the node, so the children must be
  // placed again.
  Apply(CurrentPosition(), true);
  // Without a remembered slot, the next `TakeSlot` sets the position in any case.
  slot_.reset();
  RequestLayout();
}

Vec2 RectTransform::CurrentPosition() const {
  const Vec2 position = GetNode().LocalPosition();
  // Code may have moved the node directly, so its position counts. If it has not moved, the stored
  // value avoids the rounding error of adding and subtracting the anchor point.
  return position == anchorPoint_ + anchoredPosition_ ? anchoredPosition_ : position - anchorPoint_;
}

Vec2 RectTransform::AnchoredPosition() const {
  FlushLayout();
  return CurrentPosition();
}

void RectTransform::SetAnchoredPosition(Vec2 position) { Apply(position); }

Vec2 RectTransform::SizeDelta() const {
  Settle();
  return sizeDelta_;
}

void RectTransform::SetSizeDelta(Vec2 delta) {
  // An equal delta is still a change while a side follows the content, because that has to stop.
  if (delta == sizeDelta_ && !followsContent_[0] && !followsContent_[1]) return;
  followsContent_ = {false, false};
  sizeDelta_ = delta;
  Apply(CurrentPosition());
  RequestLayout();
}

Vec2 RectTransform::Size() const {
  Settle();
  return size_;
}

// In a parent 300 wide with anchors 0 and 1, a width of 200 is stored as -100, so it still changes
// with the parent.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
void RectTransform::SetWidth(float width) { FixLength(0, width); }
void RectTransform::SetHeight(float height) { FixLength(1, height); }

void RectTransform::FixLength(int axis, float length) {
  followsContent_[axis] = false;
  sizeDelta_[axis] = length - AnchorSpan()[axis];
  Apply(CurrentPosition());
  RequestLayout();
}

void RectTransform::SetSizeToContent(bool width, bool height) {
  followsContent_ = {width, height};
  RequestLayout();
}

void RectTransform::SetMaxWidth(float width) {
  maxWidth_ = width;
  RequestLayout();
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - SizeDelta() * pivot_; }
Vec2 RectTransform::OffsetMax() const { return OffsetMin() + sizeDelta_; }

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  // The size comes first, as the position is derived from it: offsets of 10 and -30 give a delta
  // of -40 and, with a pivot of 0.5, a position of -10.
  SetSizeDelta(max - min);
  Apply(min + sizeDelta_ * pivot_);
}

Rect RectTransform::LocalRect() const {
  Settle();
  return CurrentRect();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  // Comes before the conversions, since settling the layout may move the node.
  const auto [min, max] = LocalRect();
  const Node& node = GetNode();
  return {node.ToWorld({min, 0}), node.ToWorld({min.x, max.y, 0}), node.ToWorld({max, 0}),
          node.ToWorld({max.x, min.y, 0})};
}

Rect RectTransform::WorldRect() const {
  const auto corners = WorldCorners();
  // Starts at a corner, so that the origin is not drawn into the box. For a rotated node, the box
  // is larger than the rectangle.
  Rect box{corners[0], corners[0]};
  for (const Vec2 corner : corners) box = box.Union({corner, corner});
  return box;
}

Rect RectTransform::BoundsWithChildren() const {
  Rect box = LocalRect();
  for (const Handle<RectTransform>& part : GetNode().GetComponentsInChildren<RectTransform>()) {
    for (const Vec3 corner : part->WorldCorners()) {
      const Vec2 point = GetNode().ToLocal(corner);
      box = box.Union({point, point});
    }
  }
  return box;
}

Rect RectTransform::ScreenRect() const {
  const Rect world = WorldRect();
  const Canvas* canvas = FindComponentAbove<Canvas>(GetNode());
  // Without a canvas or a camera, world coordinates pass for screen coordinates.
  if (!canvas) return world;
  const Handle<Camera> camera = canvas->GetCamera();
  if (!camera) return world;
  return {Vec2(camera->WorldToScreenPoint({world.min, 0})), Vec2(camera->WorldToScreenPoint({world.max, 0}))};
}

Vec3 RectTransform::ScreenToWorld(Vec2 screenPoint) const {
  const Handle<Canvas> canvas = GetNode().GetComponentInParent<Canvas>();
  return {canvas ? canvas->ScreenToWorld(screenPoint) : screenPoint, GetNode().Position().z};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
  FlushLayout();
  return GetNode().ToLocal(ScreenToWorld(screenPoint));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  return LocalRect().Contains(ScreenToLocal(screenPoint));
}

RectTransform* RectTransform::ParentRect() const {
  const Handle<Node> parent = GetNode().Parent();
  return parent ? parent->FindComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::AnchorSpan() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->size_ * (anchorMax_ - anchorMin_) : Vec2(0);
}

void RectTransform::Apply(Vec2 anchoredPosition, bool pivotMoved) {
  const RectTransform* parent = ParentRect();
  const Rect area = parent ? parent->CurrentRect() : Rect{};
  const Vec2 span = area.Size() * (anchorMax_ - anchorMin_);
  // A parent 200 wide with its pivot in the middle starts at -100. Anchors 0 and 1 and a pivot of
  // 0.5 put the anchor point at -100 + 0 + 100 = 0.
  anchorPoint_ = area.min + area.Size() * anchorMin_ + span * pivot_;
  anchoredPosition_ = anchoredPosition;

  Node& node = GetNode();
  const Vec3 position{anchorPoint_ + anchoredPosition_, node.LocalPosition().z};
  if (position != node.LocalPosition()) node.SetLocalPosition(position);

  const Vec2 size = span + sizeDelta_;
  // Children depend on this size and pivot alone; a mere move carries them along, and the
  // recursion ends here.
  if (std::exchange(size_, size) == size && !pivotMoved) return;
  for (const auto& child : node.OwnedChildren()) {
    if (auto* rect = child->FindComponent<RectTransform>()) rect->Apply(rect->CurrentPosition());
  }
  RequestLayout();
}

void RectTransform::OnEnable() {
  inScene_ = true;
  Apply(CurrentPosition());
  // Requests made while the node was inactive were not queued, so it asks again.
  RequestLayout();
}

void RectTransform::OnParentChanged() {
  inScene_ = true;
  Apply(CurrentPosition());
  // The new parent's slot must take effect even if it equals the old one.
  slot_.reset();
  RequestLayout();
}
