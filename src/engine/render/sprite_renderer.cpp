/*
 * Draws a sprite as one quad, or as a mesh when it is sliced, tiled or filled. Changes to the
 * shape only set `stale_`; `Refresh`, which both `WorldBounds` and `Draw` call first, does the
 * work when it is needed. A stale renderer rebuilds its mesh and quad, while a node that has
 * merely moved needs a new quad only, because the mesh is kept in the node's units and gets its
 * matrix when drawn.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::SetSprite(Ref<Sprite> sprite) { Change(sprite_, sprite); }

Vec2 SpriteRenderer::Size() const {
  if (size_ && drawMode_ != DrawMode::Simple) return *size_;
  return sprite_ ? sprite_->Bounds().Size() : Vec2(0);
}

// Puts the pivot at the node's origin: a size of 2 by 1 with pivot (0.5, 0) covers x from -1 to 1
// and y from 0 to 1.
Rect SpriteRenderer::LocalArea() const { return sprite_ ? Rect::FromSize(-sprite_->pivot * Size(), Size()) : Rect(); }

Mat4 SpriteRenderer::ToWorld() const {
  Mat4 toWorld = GetNode().WorldMatrix();
  // Negates the matrix's x axis and leaves its translation alone, so the picture mirrors about the
  // pivot and the node stays in place.
  if (flipX_) toWorld[0] = -toWorld[0];
  if (flipY_) toWorld[1] = -toWorld[1];
  return toWorld;
}

void SpriteRenderer::RebuildMesh() {
  mesh_.Clear();
  // A null texture is what tells `Draw` that there is nothing to show.
  material_.texture = sprite_ ? sprite_->texture : nullptr;
  if (!sprite_) return;
  uv_ = sprite_->uv;
  const float scale = 1 / sprite_->pixelsPerUnit;
  switch (drawMode_) {
    case DrawMode::Simple:
      // The quad and `uv_` are enough here, so the mesh stays empty.
      return;
    case DrawMode::Sliced:
      return SpriteMesh::AddSliced(mesh_, *sprite_, LocalArea(), scale);
    case DrawMode::Tiled:
      return SpriteMesh::AddTiled(mesh_, *sprite_, LocalArea(), scale);
    case DrawMode::Filled:
      return SpriteMesh::AddFilled(mesh_, *sprite_, LocalArea(), fill_);
  }
}

void SpriteRenderer::Refresh() {
  const std::uint32_t version = GetNode().TransformVersion();
  if (!stale_ && version == transformVersion_) return;
  if (stale_) RebuildMesh();
  // Needed in every draw mode, since `WorldBounds` culls by this quad even when `Draw` uses the
  // mesh.
  quad_ = Parallelogram::Of(LocalArea(), ToWorld());
  transformVersion_ = version;
  stale_ = false;
}

Rect SpriteRenderer::WorldBounds() {
  Refresh();
  return quad_.Bounds();
}

void SpriteRenderer::Draw(DrawList& list) {
  // Does nothing if `WorldBounds` has just run, but keeps `Draw` correct when called by itself.
  Refresh();
  if (!material_.texture) return;
  if (drawMode_ == DrawMode::Simple) {
    list.Add(quad_, uv_, material_);
  } else {
    list.Add(mesh_, ToWorld(), material_);
  }
}

void SpriteRenderer::OnEnable() {
  stale_ = true;  // a clone's quad is that of its original
  Renderer::OnEnable();
}

void SpriteRenderer::ReadAttributes(Attributes& attributes) {
  Renderer::ReadAttributes(attributes);
  attributes.Read("sprite", sprite_);
  attributes.Read("color", material_.tint);
  attributes.Read("additive", material_.additive);
  attributes.Read("flipX", flipX_);
  attributes.Read("flipY", flipY_);
  attributes.Read("drawMode", drawMode_, {"simple", "sliced", "tiled", "filled"});
  // `size_` is set only if a size was read; otherwise the sprite's own size goes on applying.
  if (Vec2 size; attributes.Read("drawSize", size)) size_ = size;
  attributes.Read("fillMethod", fill_.method, {"horizontal", "vertical", "radial"});
  attributes.Read("fillOrigin", fill_.origin, {"bottom", "right", "top", "left"});
  attributes.Read("clockwise", fill_.clockwise);
  attributes.Read("fillAmount", fill_.amount);
  // The reads above write to the fields without `Change`, so the mark is set once for all of them.
  stale_ = true;
}
