// Shows a sprite in the world, with its pivot on the node.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mesh.h"

/// Attributes: `sprite`, `color`, `flipX`, `flipY`, `additive`, `drawMode` (simple, sliced, tiled, filled), `drawSize`,
/// `fillMethod` (horizontal, vertical, radial), `fillOrigin` (bottom, right, top, left), `clockwise`, `fillAmount`.
class SpriteRenderer : public Renderer {
 public:
  enum class DrawMode { Simple, Sliced, Tiled, Filled };

  const Ref<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite);
  Color GetColor() const { return material_.tint; }
  void SetColor(Color color) { material_.tint = color; }
  /// Adds its light to what is behind, for glows.
  void SetAdditive(bool additive) { material_.additive = additive; }

  /// Mirrors the picture about its pivot.
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { Change(flipX_, flip); }
  bool FlipY() const { return flipY_; }

  void SetDrawMode(DrawMode mode) { Change(drawMode_, mode); }
  /// In the node's units: the sprite's own size, unless one is set and the draw mode is not `Simple`.
  Vec2 Size() const;
  void SetSize(Vec2 size) { Change(size_, std::optional(size)); }
  void SetFill(const Fill& fill) { Change(fill_, fill); }
  void SetFillAmount(float amount) { Change(fill_.amount, amount); }

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnEnable() override;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    field = value;
    stale_ = true;
  }
  Rect LocalArea() const;
  Mat4 ToWorld() const;
  void Refresh();
  void RebuildMesh();

  // What a frame reads comes first, to lie close together.
  bool stale_ = true;
  DrawMode drawMode_ = DrawMode::Simple;
  std::uint32_t transformVersion_ = 0;
  Parallelogram quad_;
  Rect uv_;
  Material material_;

  Ref<Sprite> sprite_;
  bool flipX_ = false;
  bool flipY_ = false;
  std::optional<Vec2> size_;
  Fill fill_;
  Mesh mesh_;
};
