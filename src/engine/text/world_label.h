// Text on the map, sorted among the sprites.
#pragma once

#include "engine/render/renderer.h"
#include "engine/text/text_element.h"

/// Font size, outline and shadow are in design pixels, as for a `Label`; the box and the preferred size are in world
/// units. Attributes: those of `TextElement`, `color`, `size` and `pivot`.
class WorldLabel : public Renderer, public TextElement {
 public:
  /// The same as a sprite's.
  static constexpr float kPixelsPerUnit = 100;

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  /// A side of 0 sets no limit that way.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }

  /// Unwrapped.
  float PreferredWidth() const;
  /// At the box's width.
  float PreferredHeight() const;

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnEnable() override;

 private:
  Rect TextBox() const override;
  Color TextColor() const override { return color_; }
  Mat4 PixelsToWorld() const;

  Color color_;
  Vec2 size_{0};
  Vec2 pivot_{0.5f};
};
