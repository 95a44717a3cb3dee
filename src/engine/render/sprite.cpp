/*
 * Makes a sprite of a whole texture, and finds the sprite that a layout names.
 */
#include "engine/render/sprite.h"

#include "engine/assets/assets.h"
#include "engine/render/texture.h"

Ref<Sprite> Sprite::FromTexture(Ref<Texture> texture, std::string name) {
  const int width = texture->Width();
  const int height = texture->Height();
  // `texture` is copied, not moved, because `UvOf` still reads it.
  return MakeRef<Sprite>(Sprite{std::move(name), texture, texture->UvOf(0, 0, width, height), Vec2(width, height)});
}

bool ParseAttribute(std::string_view text, Ref<Sprite>& sprite) {
  sprite = text.empty() ? nullptr : Assets::FindSprite(text);
  // Empty text is valid and clears the sprite; a name that yields no sprite is a failure.
  return text.empty() || sprite;
}
