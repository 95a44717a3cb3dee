/*
 * Sizes sprites for the interface by setting a rectangle, and for the world by scaling a node, and
 * cuts a sprite's pixels out of its texture. The two SetSpriteWithSize functions share one test
 * for whether a sprite fits at its own size.
 */
#include "framework/sprite_util.h"

#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace {

bool HasRoomFor(Vec2 size, const Sprite& sprite) { return size.x > sprite.size.x && size.y > sprite.size.y; }

}  // namespace

void ImageExpand::SetSpriteWithSize(Image& image, Ref<Sprite> sprite, Vec2 size) {
  image.SetKeepAspect(true);
  image.GetRect().SetAnchors(Vec2(0.5f), Vec2(0.5f));
  image.GetRect().SetSize(sprite && HasRoomFor(size, *sprite) ? sprite->size : size);
  // Moved last, because the size above still reads the sprite.
  image.SetSprite(std::move(sprite));
}

void SpriteRendererExpand::SetSpriteWithSize(SpriteRenderer& spriteRenderer, Ref<Sprite> sprite, Vec2 size) {
  spriteRenderer.SetSprite(sprite);
  // Resets the scale that an earlier, larger sprite may have left on the node.
  if (!sprite || HasRoomFor(size, *sprite)) return spriteRenderer.GetNode().SetLocalScale(1);
  // A 400 by 200 sprite in a size of 100 by 100 gets 0.25.
  const float factor = size.x / std::max(sprite->size.x, sprite->size.y);
  spriteRenderer.GetNode().SetLocalScale({factor, factor, 0});
}

void SpriteRendererExpand::ScaleSprite(SpriteRenderer& sr, int width, int height, int uiHeight,
                                       float standardCameraOrthographicSize) {
  if (!sr.GetSprite()) return;
  // An orthographic size is half the view's height: 750 units at size 5 make 75 per world unit. A
  // box of 150 by 150 is then 2 by 2, and a sprite of 4 by 1 is scaled by 0.5.
  const float pixelsPerUnit = static_cast<float>(uiHeight) / standardCameraOrthographicSize / 2;
  const Vec2 factors = Vec2(width, height) / pixelsPerUnit / sr.GetSprite()->Bounds().Size();
  sr.GetNode().SetLocalScale(Clamp01(std::min(factors.x, factors.y)));
}

Ref<Texture> ExtensionMethods::ToTexture2D(const Sprite& sprite) {
  const Vec2 whole(sprite.texture->Width(), sprite.texture->Height());
  // The smaller corner is taken because the coordinates of a flipped sprite run backwards.
  const glm::ivec2 topLeft = glm::round(glm::min(sprite.uv.min, sprite.uv.max) * whole);
  const glm::ivec2 size = glm::round(glm::abs(sprite.uv.Size()) * whole);
  if (Vec2(size) == whole) return sprite.texture;

  const Bitmap page = sprite.texture->Pixels();
  Bitmap part(size.x, size.y);
  const glm::ivec2 present = glm::min(size, glm::ivec2(page.width, page.height) - topLeft);
  for (int y = 0; y < present.y; ++y) {
    for (int x = 0; x < present.x; ++x) part.At(x, y) = page.At(topLeft.x + x, topLeft.y + y);
  }
  return Texture::FromBitmap(std::move(part));
}
