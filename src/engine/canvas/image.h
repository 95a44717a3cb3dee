// Graphics that show a sprite or a whole texture.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/render/sprite.h"

/// Without a sprite it draws nothing but still catches pointers, unless it is `solid`.
class Image : public Graphic {
 public:
  /// A sprite without borders is drawn plainly when sliced; one with borders is sliced when filled.
  enum class Type { Simple, Sliced, Tiled, Filled };
  /// Where the shown part starts; the two round ones start at the top.
  enum class FillFrom { Left, Right, Bottom, Top, Clockwise, CounterClockwise };

  const Ref<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite);
  /// Gives the rectangle the sprite's own size.
  void SetNativeSize();

  Type GetType() const { return type_; }
  void SetType(Type type);
  float FillAmount() const { return fillAmount_; }
  /// The share that is shown, from 0 to 1.
  void SetFillAmount(float amount);
  void SetFillFrom(FillFrom from);
  /// Whether an unsliced sprite is fitted into the rectangle, as it is by default, or stretched over it.
  void SetKeepAspect(bool keep);
  /// Draws a rectangle of its colour while it has no sprite; so does one whose layout gives a `color` and no `sprite`.
  void SetSolid(bool solid);

  float ContentWidth() override { return sprite_ ? sprite_->size.x : 0; }
  float ContentHeight(float /*width*/) override { return sprite_ ? sprite_->size.y : 0; }
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void BuildMesh(Mesh& mesh, const Rect& area) override;
  /// Where an unsliced sprite lies in the rectangle.
  Rect PictureArea(const Rect& area) const;

 private:
  Rect FilledPart(const Rect& area) const;

  Ref<Sprite> sprite_;
  Type type_ = Type::Sliced;
  FillFrom fillFrom_ = FillFrom::Left;
  float fillAmount_ = 1;
  bool keepAspect_ = true;
  bool solid_ = false;
};

/// Stretches a texture, such as a downloaded picture, over its rectangle.
class RawImage : public Graphic {
 public:
  const Ref<Texture>& GetTexture() const { return material.texture; }
  /// `uv` is the part to show; its `min` goes to the lower left corner.
  void SetTexture(Ref<Texture> texture, const Rect& uv = {{0, 1}, {1, 0}});

 private:
  void BuildMesh(Mesh& mesh, const Rect& area) override;

  Rect uv_{};
};
