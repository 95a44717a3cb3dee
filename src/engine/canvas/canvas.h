// The root of a tree of graphics, which it draws as one renderer.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/render/renderer.h"

class Camera;

/// What the nodes above a graphic, and its own, do to it.
struct CanvasState {
  Color tint;
  std::optional<Mat4> distortion;  ///< Changes the picture but not where pointers hit.
  std::optional<Rect> clip;        ///< In the world.
  bool blocksRaycasts = true;
};

/// A component that changes how its node and all below are drawn or hit.
class CanvasModifier {
 public:
  virtual void Modify(CanvasState& state) const = 0;

 protected:
  ~CanvasModifier() = default;
};

/// A screen canvas covers its camera's view and is at least 1334 x 750 units large; a world canvas keeps the transform
/// and size it is given. One inside another is an ordinary rectangle that is sorted, and clipped, on its own.
/// Attributes: `mode` ("screen" or "world"), `sortingLayer`, `order`, `input`.
class Canvas : public Renderer {
 public:
  enum class Mode { Screen, World };

  /// The running canvases, in the order they were enabled.
  static const std::vector<Handle<Canvas>>& All();

  Mode mode = Mode::Screen;
  /// Off: pointers pass through it.
  bool receivesInput = true;
  /// Off: inside another canvas, it is drawn as a part of that one.
  bool overrideSorting = true;

  /// The one that was set, else the outer canvas's, else the topmost that sees this node's layer.
  Handle<Camera> GetCamera() const;
  void SetCamera(Handle<Camera> camera);
  RectTransform& GetRect() const { return *rect_; }
  /// Screen pixels per unit of a screen canvas.
  float ScaleFactor() const;
  /// Without a camera, world units are screen pixels.
  Vec2 ScreenToWorld(Vec2 screenPoint) const;
  Vec2 WorldToScreen(Vec2 worldPoint) const;

  /// The graphics that catch a pointer there, the topmost first.
  std::vector<Handle<Graphic>> GraphicsAt(Vec2 screenPoint) const;

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnAttach() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override { Fit(); }

 private:
  using Visit = std::function<void(Graphic&, const CanvasState&)>;

  static void FitAll();
  void Fit();
  Handle<Canvas> Outer() const;
  Rect PixelRect() const;
  /// In drawing order.
  void ForEachGraphic(const Visit& visit) const;
  void Walk(const Node& node, CanvasState state, const Visit& visit) const;

  Handle<RectTransform> rect_;
  Handle<Camera> camera_;
};
