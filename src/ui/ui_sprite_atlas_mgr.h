// Sprites by name and atlas. A downloaded atlas is laid over the built-in one of its name, sprite by sprite.
#pragma once

#include <string_view>

#include "base/ref.h"

class SpriteAtlas;
struct Sprite;

namespace UiSpriteAtlasMgr {

/// An atlas name with an underscore stands for all built-in atlases whose names contain it, in the index's order.
/// Empty, with an error, if the sprite is not there.
Ref<Sprite> LoadSprite(std::string_view spriteName, std::string_view atlasName);
/// The built-in atlas, even if one has been downloaded.
Ref<SpriteAtlas> GetOneSpriteAtlas(std::string_view atlasName);
/// After a resource update.
void Clear();

}  // namespace UiSpriteAtlasMgr
