// A picture: a rectangle of a texture, with the measures needed to place and slice it.
#pragma once

#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/ref.h"

class Texture;

struct Sprite {
  std::string name;
  Ref<Texture> texture;
  Rect uv;                 ///< `min` is at the picture's bottom left corner.
  Vec2 size;               ///< In design pixels, whatever the texture's resolution.
  Vec2 pivot{0.5f, 0.5f};  ///< As a share of the size.
  Vec4 border{0};          ///< Left, bottom, right, top in design pixels: what slicing does not stretch.
  float pixelsPerUnit = 100;

  /// The whole of a texture, such as a downloaded picture.
  static Ref<Sprite> FromTexture(Ref<Texture> texture, std::string name = {});

  /// What it covers in world units, around its pivot.
  Rect Bounds() const { return Rect::FromSize(-pivot * size / pixelsPerUnit, size / pixelsPerUnit); }
};

/// A layout names a sprite as "name" or "Atlas/name".
bool ParseAttribute(std::string_view text, Ref<Sprite>& sprite);
