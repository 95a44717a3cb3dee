// Fitting sprites into a size, in the interface and in the world. None is ever enlarged.
#pragma once

#include "base/geometry.h"
#include "base/ref.h"

class Image;
class SpriteRenderer;
class Texture;
struct Sprite;

namespace ImageExpand {

/// Also anchors the image at its parent's centre.
void SetSpriteWithSize(Image& image, Ref<Sprite> sprite, Vec2 size);

}  // namespace ImageExpand

namespace SpriteRendererExpand {

/// Scales the node so that the sprite's longer side is `size.x` pixels.
void SetSpriteWithSize(SpriteRenderer& spriteRenderer, Ref<Sprite> sprite, Vec2 size);
/// Scales the node to fit a box in the units of an interface `uiHeight` high, as a camera of that size sees it.
void ScaleSprite(SpriteRenderer& sr, int width, int height, int uiHeight, float standardCameraOrthographicSize);

}  // namespace SpriteRendererExpand

namespace ExtensionMethods {

/// The sprite's pixels alone: its own texture if it covers all of that, else a copy.
Ref<Texture> ToTexture2D(const Sprite& sprite);

}  // namespace ExtensionMethods
