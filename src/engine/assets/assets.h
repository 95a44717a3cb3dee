// The game's assets by name. Other modules parse their own kinds from the bytes. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ref.h"

class AssetPack;
class AssetSource;
class SpriteAtlas;
class Texture;
struct Sprite;

namespace Assets {

/// Takes the built-in assets from the folder that `bake` wrote.
void Open(const std::filesystem::path& pack);
const std::shared_ptr<const AssetPack>& BuiltIn();
/// From now on a name that `overlay` contains is taken from there. Null goes back to the built-in assets alone.
void SetOverlay(std::shared_ptr<const AssetSource> overlay);

/// Forgets all that is loaded; what is still referred to stays usable. `Open` and `SetOverlay` do so too.
void ClearCache();
/// Raised by `ClearCache`, for the modules that keep what they have parsed.
extern Event<> onCacheCleared;

// `folder` is the kind of asset: "Layout", "Scene", "Rig", "Effect", "Atlas", "Texture"... Empty accepts any.

bool Exists(std::string_view name, std::string_view folder = {});
std::vector<std::string> NamesIn(std::string_view folder);

// What is missing is logged as an error, and gives nothing.

/// The text or bytes of an asset, read anew each time.
std::optional<std::string> Read(std::string_view name, std::string_view folder = {});
Ref<Texture> LoadTexture(std::string_view name);
Ref<SpriteAtlas> LoadAtlas(std::string_view name);
/// By its name alone (from the first atlas in the index that has it), or as "Atlas/name".
Ref<Sprite> LoadSprite(std::string_view name);
Ref<Sprite> LoadSprite(std::string_view name, std::string_view atlas);
/// As `LoadSprite`, for a sprite that need not exist.
Ref<Sprite> FindSprite(std::string_view name);

}  // namespace Assets
