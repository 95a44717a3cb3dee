#include "engine/canvas/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(Image)
REGISTER_COMPONENT(RawImage)

namespace {

const Rect kUnitSquare{{0, 0}, {1, 1}};

Vec2 PointOf(const Rect& rect, Vec2 share) { return rect.min + rect.Size() * share; }
Rect PartOf(const Rect& rect, const Rect& share) { return {PointOf(rect, share.min), PointOf(rect, share.max)}; }

}  // namespace

void Image::SetSprite(Ref<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  material.texture = sprite_ ? sprite_->texture : nullptr;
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
  if (attributes.Read("fill", fillAmount_)) type_ = Type::Filled;
  attributes.Read("imageType", type_, {"simple", "sliced", "tiled", "filled"});
  attributes.Read("fillFrom", fillFrom_, {"left", "right", "bottom", "top", "clockwise", "counter-clockwise"});
  attributes.Read("keepAspect", keepAspect_);
}

void Image::BuildMesh(Mesh& mesh, const Rect& area) {
  if (area.Empty() || fillAmount_ <= 0) return;
  if (!sprite_) {
    if (solid_) AddPlain(mesh, area, kUnitSquare);
  } else if (type_ == Type::Tiled) {
    AddTiles(mesh, FilledPart(area));
  } else if (type_ != Type::Simple && sprite_->border != Vec4(0) && fillFrom_ < FillFrom::Clockwise) {
    AddSlices(mesh, FilledPart(area));
  } else {
    AddPlain(mesh, PictureArea(area), sprite_->uv);
  }
}

Rect Image::PictureArea(const Rect& area) const {
  if (!keepAspect_ || !sprite_) return area;
  const Vec2 ratio = area.Size() / sprite_->size;
  return Rect::Around(area.Center(), sprite_->size * std::min(ratio.x, ratio.y));
}

Rect Image::FilledPart(const Rect& whole) const {
  Rect share = kUnitSquare;
  if (fillFrom_ == FillFrom::Left) share.max.x = fillAmount_;
  if (fillFrom_ == FillFrom::Right) share.min.x = 1 - fillAmount_;
  if (fillFrom_ == FillFrom::Bottom) share.max.y = fillAmount_;
  if (fillFrom_ == FillFrom::Top) share.min.y = 1 - fillAmount_;
  return PartOf(whole, share);
}

void Image::AddPlain(Mesh& mesh, const Rect& area, const Rect& uv) const {
  if (fillFrom_ >= FillFrom::Clockwise) return AddSector(mesh, area, uv);
  mesh.AddQuad(FilledPart(area), FilledPart(uv), GetColor());
}

void Image::AddSector(Mesh& mesh, const Rect& area, const Rect& uv) const {
  const auto add = [&](Vec2 share) { mesh.vertices.push_back({PointOf(area, share), PointOf(uv, share), GetColor()}); };
  const auto addOnEdge = [&](float turns) {
    const float angle = glm::radians(360 * (fillFrom_ == FillFrom::Clockwise ? turns : -turns));
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    add(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
  };
  add(Vec2(0.5f));
  addOnEdge(0);
  for (float corner = 0.125f; corner < fillAmount_; corner += 0.25f) addOnEdge(corner);
  addOnEdge(fillAmount_);
  for (std::uint32_t i = 2; i < mesh.vertices.size(); ++i) mesh.indices.insert(mesh.indices.end(), {0, i - 1, i});
}

void Image::AddSlices(Mesh& mesh, const Rect& area) const {
  const Vec2 lower{sprite_->border.x, sprite_->border.y};
  const Vec2 upper{sprite_->border.z, sprite_->border.w};
  // Borders that do not fit shrink on both axes alike, so that round corners stay round.
  const Vec2 room = area.Size() / glm::max(lower + upper, Vec2(1e-3f));
  const float scale = std::min({1.f, room.x, room.y});

  const Vec2 cuts[] = {area.min, area.min + lower * scale, area.max - upper * scale, area.max};
  const Vec2 shares[] = {Vec2(0), lower / sprite_->size, 1.f - upper / sprite_->size, Vec2(1)};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const Rect slice{{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}};
      const Rect share{{shares[x].x, shares[y].y}, {shares[x + 1].x, shares[y + 1].y}};
      if (!slice.Empty()) mesh.AddQuad(slice, PartOf(sprite_->uv, share), GetColor());
    }
  }
}

void Image::AddTiles(Mesh& mesh, const Rect& area) const {
  const Vec2 size = sprite_->size;
  for (float y = area.min.y; y < area.max.y; y += size.y) {
    for (float x = area.min.x; x < area.max.x; x += size.x) {
      const Rect tile = Rect::FromSize({x, y}, size).Intersection(area);
      mesh.AddQuad(tile, PartOf(sprite_->uv, {Vec2(0), tile.Size() / size}), GetColor());
    }
  }
}

void RawImage::SetTexture(Ref<Texture> texture, const Rect& uv) {
  material.texture = std::move(texture);
  uv_ = uv;
  MarkMeshStale();
}

void RawImage::BuildMesh(Mesh& mesh, const Rect& area) {
  if (material.texture) mesh.AddQuad(area, uv_, GetColor());
}
