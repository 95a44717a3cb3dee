/*
 * Turns a sprite or a texture into the mesh that `Graphic` draws. Most setters only store a value
 * and mark the mesh stale; `BuildMesh` later cuts or fits the rectangle and picks a `SpriteMesh`
 * builder by type, borders and fill direction. The texture travels apart from the mesh, in
 * `material`, so it changes together with the sprite.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_mesh.h"
#include "engine/scene/attributes.h"

REGISTER_COMPONENT(Image)
REGISTER_COMPONENT(RawImage)

namespace {

Fill FillOf(Image::FillFrom from, float amount) {
  using enum FillMethod;
  using enum FillOrigin;
  // In the order of `FillFrom`, whose value is the index.
  static constexpr Fill kFills[] = {{Horizontal, Left}, {Horizontal, Right}, {Vertical, Bottom},
                                    {Vertical, Top},    {Radial, Top, true}, {Radial, Top, false}};
  Fill fill = kFills[static_cast<int>(from)];
  fill.amount = amount;
  return fill;
}

/// Borders that do not fit shrink on both axes alike, so that round corners stay round.
float BorderScale(const Sprite& sprite, const Rect& area) {
  // Each sum counts as at least 1, which avoids a division by zero. Borders of 20 and 20 in a
  // width of 30 give 30 / 40 = 0.75; the cap of 1 keeps them from growing.
  const Vec2 borders{sprite.border.x + sprite.border.z, sprite.border.y + sprite.border.w};
  const Vec2 room = area.Size() / glm::max(borders, Vec2(1));
  return std::min({1.f, room.x, room.y});
}

}  // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  material.texture = sprite_ ? sprite_->texture : nullptr;
  // The sprite's size is also the content's, so a new mesh alone would not do.
  MarkContentChanged();
}

void Image::SetNativeSize() {
  if (sprite_) GetRect().SetSize(sprite_->size);
}

void Image::SetType(Type type) {
  type_ = type;
  MarkMeshStale();
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0 : Clamp01(amount);
  MarkMeshStale();
}

void Image::SetFillFrom(FillFrom from) {
  fillFrom_ = from;
  MarkMeshStale();
}

void Image::SetKeepAspect(bool keep) {
  keepAspect_ = keep;
  MarkMeshStale();
}

void Image::SetSolid(bool solid) {
  solid_ = solid;
  MarkMeshStale();
}

void Image::ReadAttributes(Attributes& attributes) {
  Graphic::ReadAttributes(attributes);
  Ref<Sprite> sprite;
  if (!attributes.Find("sprite").value_or("").empty()) attributes.Read("sprite", sprite);
  SetSprite(sprite);
  solid_ = attributes.Has("color") && !attributes.Has("sprite");
  // Read before `imageType`, so that an explicit type wins over the one implied here.
  if (attributes.Read("fill", fillAmount_)) type_ = Type::Filled;
  attributes.Read("imageType", type_, {"simple", "sliced", "tiled", "filled"});
  attributes.Read("fillFrom", fillFrom_, {"left", "right", "bottom", "top", "clockwise", "counter-clockwise"});
  attributes.Read("keepAspect", keepAspect_);
}

void Image::BuildMesh(Mesh& mesh, const Rect& area) {
  if (area.Empty() || fillAmount_ <= 0 || (!sprite_ && !solid_)) return;
  static const Sprite kBlank{.uv = {{0, 0}, {1, 1}}, .size = {1, 1}};
  const Sprite& sprite = sprite_ ? *sprite_ : kBlank;
  const Fill fill = FillOf(fillFrom_, fillAmount_);
  if (type_ == Type::Tiled && sprite_) {
    SpriteMesh::AddTiled(mesh, sprite, FilledPart(area), 1);
  } else if (type_ != Type::Simple && sprite.border != Vec4(0) && fill.method != FillMethod::Radial) {
    // Only straight fills come here, because `FilledPart` cannot cut a round one.
    const Rect part = FilledPart(area);
    SpriteMesh::AddSliced(mesh, sprite, part, BorderScale(sprite, part));
  } else {
    SpriteMesh::AddFilled(mesh, sprite, PictureArea(area), fill);
  }
  for (Vertex& vertex : mesh.vertices) vertex.color = GetColor();
}

Rect Image::PictureArea(const Rect& area) const {
  if (!keepAspect_ || !sprite_) return area;
  // A 50 by 50 sprite in 200 by 100 has the ratios 4 and 2; the smaller gives 100 by 100 in the
  // middle.
  const Vec2 ratio = area.Size() / sprite_->size;
  return Rect::Around(area.Center(), sprite_->size * std::min(ratio.x, ratio.y));
}

Rect Image::FilledPart(const Rect& area) const {
  // Of a width of 200 with an amount of 0.25, 150 is empty; from the left, the first 50 remain.
  const Vec2 empty = area.Size() * (1 - fillAmount_);
  Rect part = area;
  if (fillFrom_ == FillFrom::Left) part.max.x -= empty.x;
  if (fillFrom_ == FillFrom::Right) part.min.x += empty.x;
  if (fillFrom_ == FillFrom::Bottom) part.max.y -= empty.y;
  if (fillFrom_ == FillFrom::Top) part.min.y += empty.y;
  return part;
}

void RawImage::SetTexture(Ref<Texture> texture, const Rect& uv) {
  material.texture = std::move(texture);
  uv_ = uv;
  MarkMeshStale();
}

void RawImage::BuildMesh(Mesh& mesh, const Rect& area) {
  if (material.texture) mesh.AddQuad(area, uv_, GetColor());
}
