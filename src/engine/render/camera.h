// An orthographic view of the scene along the z axis, centred on its node.
#pragma once

#include <optional>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

/// Attributes: `orthographicSize`, `depth`, `background`, `viewport` ("x y width height"), and the names of the render
/// layers to draw in `layers` or to leave out in `exceptLayers`.
class Camera : public Component {
 public:
  /// The running cameras in the order they draw.
  static std::vector<Handle<Camera>> All();
  /// The first of them; empty if there is none.
  static Handle<Camera> Main();

  /// Half the height of the view, in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  /// A camera of greater depth draws later, over the others.
  float depth = 0;
  LayerMask cullingMask = Layers::kAll;
  /// What the viewport is filled with first; without it the camera draws over what is there.
  std::optional<Color> background;
  /// The part of the screen that it draws on, from 0 to 1.
  Rect viewport{{0, 0}, {1, 1}};

  Rect PixelRect() const;
  float PixelWidth() const { return PixelRect().Width(); }
  float PixelHeight() const { return PixelRect().Height(); }
  float Aspect() const { return PixelWidth() / PixelHeight(); }
  /// The part of the world that is in view.
  Rect WorldRect() const;

  // Viewport points run from 0 to 1 across the view. The z of a viewport or screen point is its distance in front of
  // the camera, so a point given in two dimensions lands on the camera's own z.

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 point) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 point) const;
  Vec3 ScreenToWorldPoint(Vec2 point) const { return ScreenToWorldPoint(Vec3(point, 0)); }

  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
};
