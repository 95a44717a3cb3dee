// Lets a finger drag, fling and pinch a large panel of the interface, within a boundary that grows with its zoom.
#pragma once

#include <optional>

#include "engine/canvas/event_system.h"
#include "engine/scene/attributes.h"

class UIGesture : public Component, public DragHandler {
 public:
  bool Draging() const { return draging_; }
  /// Moves the panel by so much in the world, as far as the boundary lets it.
  void SetPosition(Vec2 offset);

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Handle<Node> dragTransform;
  Handle<Node> scaleTransform;
  /// The corners of the area in which the panel moves at scale 1.
  Handle<Node> leftBottom, rightTop;
  /// The least and the greatest scale.
  Vec2 scaleRange{1, 1};
  bool canDrag = true;
  bool useInertia = true;
  float intertiaValue = 5;
  /// The pixels by which the fingers part for one unit of zoom in each frame.
  float speed = 800;

 private:
  void OnLateUpdate() override;
  Rect Boundary() const;
  Vec2 ToWorld(Vec2 screenPoint) const;
  void Glide();
  void FollowPinch();
  void ZoomBy(float change);

  bool draging_ = false;
  Vec2 lastPosition_{0};
  /// The last movement of the drag, which dies away after it.
  Vec2 offset_{0};
  /// Between the two fingers when they began to move.
  std::optional<float> lastDistance_;

  BINDINGS(UIGesture, dragTransform, scaleTransform, leftBottom, rightTop, scaleRange, canDrag, useInertia,
           intertiaValue, speed)
};
