#include "ui/ui_sprite_atlas_mgr.h"

#include <map>

#include "base/debug.h"
#include "base/strings.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprite_atlas.h"
#include "resources/res_mgr.h"

namespace UiSpriteAtlasMgr {
namespace {

struct Atlases {
  Ref<SpriteAtlas> downloaded;
  Ref<SpriteAtlas> builtIn;
};

std::map<std::string, Atlases, std::less<>> atlasesByName;
std::map<std::string, std::vector<std::string>, std::less<>> atlasNameDic;

/// The built-in atlases whose names contain a name with an underscore. A name that none contains is no group, and is
/// looked for again at its next lookup.
const std::vector<std::string>* CheckAtlasName(std::string_view atlasName) {
  if (const auto group = atlasNameDic.find(atlasName); group != atlasNameDic.end()) return &group->second;
  if (!Strings::Contains(atlasName, "_")) return nullptr;
  std::vector<std::string> members = ResMgr::GetAssetsByDirectoryPath(SpriteAtlas::kFolder);
  std::erase_if(members, [&](const std::string& name) { return !Strings::Contains(name, atlasName); });
  if (members.empty()) return nullptr;
  return &atlasNameDic.emplace(atlasName, std::move(members)).first->second;
}

Atlases Load(std::string_view name) {
  if (!Assets::Exists(name, SpriteAtlas::kFolder)) return {};
  Assets::onCacheCleared.Add(&Clear);
  // The engine's own atlas is the downloaded one if there is one. Sharing it keeps each texture in memory once.
  if (!ResMgr::LoadFromAssetBundle(name)) return {.builtIn = ResMgr::LoadAtlas(name)};
  return {ResMgr::LoadAtlas(name), SpriteAtlas::Load(Assets::BuiltIn(), name)};
}

/// A name that neither the bundles nor the built-in resources hold is asked for again at its next lookup.
const Atlases& Find(std::string_view name) {
  static const Atlases none;
  auto found = atlasesByName.find(name);
  if (found == atlasesByName.end()) {
    Atlases loaded = Load(name);
    if (!loaded.builtIn && !loaded.downloaded) {
      Debug::LogErrorFormat("Resource中不存在此图集:{0}", name);
      return none;
    }
    found = atlasesByName.emplace(name, std::move(loaded)).first;
  }
  if (!found->second.builtIn) Debug::LogErrorFormat("Resource中不存在此图集:{0}", name);
  return found->second;
}

/// The downloaded atlas of that name first, then the built-in one.
Ref<Sprite> LoadSpriteFromAsset(std::string_view spriteName, std::string_view atlasName) {
  const Atlases& atlases = Find(atlasName);
  for (const Ref<SpriteAtlas>& atlas : {atlases.downloaded, atlases.builtIn}) {
    if (Ref<Sprite> sprite = atlas ? atlas->Find(spriteName) : nullptr) return sprite;
  }
  return nullptr;
}

}  // namespace

Ref<Sprite> LoadSprite(std::string_view spriteName, std::string_view atlasName) {
  if (const std::vector<std::string>* group = CheckAtlasName(atlasName)) {
    for (const std::string& member : *group) {
      if (Ref<Sprite> sprite = LoadSpriteFromAsset(spriteName, member)) return sprite;
    }
  } else if (Ref<Sprite> sprite = LoadSpriteFromAsset(spriteName, atlasName)) {
    return sprite;
  }
  Debug::LogError(Format("Resource下的{0}图集中没有图片：{1}", atlasName, spriteName));
  return {};
}

Ref<SpriteAtlas> GetOneSpriteAtlas(std::string_view atlasName) {
  const Ref<SpriteAtlas>& builtIn = Find(atlasName).builtIn;
  if (!builtIn) Debug::LogErrorFormat("Resource中不存在此图集:{0}", atlasName);
  return builtIn;
}

void Clear() {
  atlasesByName.clear();
  atlasNameDic.clear();
}

}  // namespace UiSpriteAtlasMgr
