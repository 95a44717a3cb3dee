/*
 * Resolves asset names against two sources, an optional overlay and the built-in pack, and caches
 * the textures, atlases and sprites it makes. Raw bytes come through Read, which prefers the
 * overlay; sprites are searched through the atlases of both sources. Changing either source
 * empties the cache, since what it holds may have come from the old one. The sources and the cache
 * are shared by all functions here without a lock.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <map>

#include "base/debug.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Assets {
namespace {

// The transparent comparison lets a string_view be looked up without building a string first.
template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct Cache {
  ByName<Ref<Texture>> textures;
  /// The atlases of one name: the overlay's, then the built-in one.
  ByName<std::vector<Ref<SpriteAtlas>>> atlases;
  ByName<Ref<Sprite>> sprites;
};

// Starts as an empty pack, not null, so lookups before Open find nothing and need no null check.
std::shared_ptr<const AssetPack> builtIn = std::make_shared<AssetPack>();
std::shared_ptr<const AssetSource> overlay;
Cache cachedAssetsDic;

void LogMissing(std::string_view name) { Debug::LogError(Format("你要加载的资源不存在 资源名称：{0}", name)); }

// Passes the asset through unchanged and logs the name if it is null or an empty optional.
template <class T>
T Reported(T asset, std::string_view name) {
  if (!asset) LogMissing(name);
  return asset;
}

const std::vector<Ref<SpriteAtlas>>& AtlasesNamed(std::string_view name) {
  // The entry is made before loading, so a name without atlases keeps an empty list and is not
  // searched for again until the cache is cleared. Map entries stay in place when others are
  // added, so the returned reference holds until then too.
  const auto [entry, isNew] = cachedAssetsDic.atlases.try_emplace(std::string(name));
  if (!isNew) return entry->second;
  for (const auto& source : {overlay, std::shared_ptr<const AssetSource>(builtIn)}) {
    if (!source || !source->Contains(name, SpriteAtlas::kFolder)) continue;
    if (Ref<SpriteAtlas> atlas = SpriteAtlas::Load(source, name)) entry->second.push_back(std::move(atlas));
  }
  return entry->second;
}

Ref<Sprite> FindInAtlas(std::string_view name, std::string_view atlasName) {
  // A sprite that the overlay's atlas lacks is still found in the built-in atlas of the same name.
  for (const Ref<SpriteAtlas>& atlas : AtlasesNamed(atlasName)) {
    if (Ref<Sprite> sprite = atlas->Find(name)) return sprite;
  }
  return nullptr;
}

// Loads atlases one after another until one has the sprite, so a name found nowhere loads them
// all.
Ref<Sprite> FindInAnyAtlas(std::string_view name) {
  for (const std::string& atlas : NamesIn(SpriteAtlas::kFolder)) {
    if (Ref<Sprite> sprite = FindInAtlas(name, atlas)) return sprite;
  }
  return nullptr;
}

}  // namespace

Event<> onCacheCleared;

void Open(const std::filesystem::path& pack) {
  builtIn = std::make_shared<AssetPack>(pack);
  ClearCache();
}

const std::shared_ptr<const AssetPack>& BuiltIn() { return builtIn; }

void SetOverlay(std::shared_ptr<const AssetSource> source) {
  overlay = std::move(source);
  ClearCache();
}

void ClearCache() {
  cachedAssetsDic = {};
  // Raised after the cache is emptied, so a listener that reloads at once gets fresh assets.
  onCacheCleared.Raise();
}

bool Exists(std::string_view name, std::string_view folder) {
  return (overlay && overlay->Contains(name, folder)) || builtIn->Contains(name, folder);
}

std::vector<std::string> NamesIn(std::string_view folder) {
  std::vector<std::string> names = builtIn->NamesIn(folder);
  if (!overlay) return names;
  // Built-in names keep their order and the overlay adds those that are new: a, b with b, c gives
  // a, b, c.
  for (std::string& name : overlay->NamesIn(folder)) {
    if (!builtIn->Contains(name, folder)) names.push_back(std::move(name));
  }
  return names;
}

std::optional<std::string> Read(std::string_view name, std::string_view folder) {
  // Once the overlay contains the name, a failed read gives nothing and does not fall back to the
  // built-in asset.
  if (overlay && overlay->Contains(name, folder)) return overlay->Read(name, folder);  // it reports its own failures
  return Reported(builtIn->Read(name, folder), name);
}

Ref<Texture> LoadTexture(std::string_view name) {
  if (const auto cached = cachedAssetsDic.textures.find(name); cached != cachedAssetsDic.textures.end())
    return cached->second;
  const std::optional<std::string> bytes = Read(name, SpriteAtlas::kPageFolder);
  // Failures are not cached, so the next call reads, and logs, again.
  if (!bytes) return nullptr;
  std::optional<Bitmap> bitmap = Bitmap::Decode(*bytes);
  if (!bitmap) {
    Debug::LogError(Format("The texture {0} is damaged", name));
    return nullptr;
  }
  return cachedAssetsDic.textures[std::string(name)] = Texture::FromBitmap(std::move(*bitmap));
}

Ref<SpriteAtlas> LoadAtlas(std::string_view name) {
  const std::vector<Ref<SpriteAtlas>>& atlases = AtlasesNamed(name);
  return Reported(atlases.empty() ? nullptr : atlases.front(), name);
}

Ref<Sprite> FindSprite(std::string_view name) {
  if (const auto cached = cachedAssetsDic.sprites.find(name); cached != cachedAssetsDic.sprites.end())
    return cached->second;
  const std::size_t slash = name.find('/');
  // A miss is cached as null too, which spares repeating the search. The first slash splits the
  // name: "UI/icon/a" looks for "icon/a" in atlas "UI".
  return cachedAssetsDic.sprites[std::string(name)] = slash == std::string_view::npos
                                                          ? FindInAnyAtlas(name)
                                                          : FindInAtlas(name.substr(slash + 1), name.substr(0, slash));
}

Ref<Sprite> LoadSprite(std::string_view name) { return Reported(FindSprite(name), name); }

Ref<Sprite> LoadSprite(std::string_view name, std::string_view atlas) {
  return LoadSprite(Format("{0}/{1}", atlas, name));
}

}  // namespace Assets
