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

/// The atlases taken from the downloaded bundles, and those of the built-in resources, by name. A name that a source
/// lacks is not recorded there, and is looked for again at its next lookup.
std::map<std::string, Ref<SpriteAtlas>, std::less<>> assetbundleAtlasDic;
std::map<std::string, Ref<SpriteAtlas>, std::less<>> resourceAtlasDic;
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

void CheckAssetBundleAtlas(std::string_view name) {
  if (assetbundleAtlasDic.contains(name) || !Assets::Exists(name, SpriteAtlas::kFolder) ||
      !ResMgr::LoadAssetFromAssetBundle(name))
    return;
  Assets::onCacheCleared.Add(&Clear);
  // The engine's own atlas is the downloaded one if there is one.
  assetbundleAtlasDic.emplace(name, ResMgr::LoadAtlas(name));
}

void CheckResourceAtlas(std::string_view name) {
  if (resourceAtlasDic.contains(name)) return;
  if (!Assets::BuiltIn()->Contains(name, SpriteAtlas::kFolder))
    return Debug::LogErrorFormat("Resource中不存在此图集:{0}", name);
  Assets::onCacheCleared.Add(&Clear);
  // Without a downloaded atlas the engine's own is the built-in one; sharing it keeps each texture in memory once.
  resourceAtlasDic.emplace(
      name, assetbundleAtlasDic.contains(name) ? SpriteAtlas::Load(Assets::BuiltIn(), name) : ResMgr::LoadAtlas(name));
}

Ref<SpriteAtlas> Held(const std::map<std::string, Ref<SpriteAtlas>, std::less<>>& atlases, std::string_view name) {
  const auto found = atlases.find(name);
  return found != atlases.end() ? found->second : nullptr;
}

/// The downloaded atlas of that name first, then the built-in one.
Ref<Sprite> LoadSpriteFromAsset(std::string_view spriteName, std::string_view atlasName) {
  for (const Ref<SpriteAtlas>& atlas : {Held(assetbundleAtlasDic, atlasName), Held(resourceAtlasDic, atlasName)}) {
    if (Ref<Sprite> sprite = atlas ? atlas->Find(spriteName) : nullptr) return sprite;
  }
  return nullptr;
}

}  // namespace

Ref<Sprite> LoadSprite(std::string_view spriteName, std::string_view atlasName) {
  if (const std::vector<std::string>* group = CheckAtlasName(atlasName)) {
    for (const std::string& member : *group) {
      CheckAssetBundleAtlas(member);
      CheckResourceAtlas(member);
      if (Ref<Sprite> sprite = LoadSpriteFromAsset(spriteName, member)) return sprite;
    }
  } else {
    CheckAssetBundleAtlas(atlasName);
    CheckResourceAtlas(atlasName);
    if (Ref<Sprite> sprite = LoadSpriteFromAsset(spriteName, atlasName)) return sprite;
  }
  Debug::LogError(Format("Resource下的{0}图集中没有图片：{1}", atlasName, spriteName));
  return {};
}

Ref<SpriteAtlas> GetOneSpriteAtlas(std::string_view atlasName) {
  CheckAssetBundleAtlas(atlasName);
  CheckResourceAtlas(atlasName);
  Ref<SpriteAtlas> builtIn = Held(resourceAtlasDic, atlasName);
  if (!builtIn) Debug::LogErrorFormat("Resource中不存在此图集:{0}", atlasName);
  return builtIn;
}

void Clear() {
  assetbundleAtlasDic.clear();
  resourceAtlasDic.clear();
  atlasNameDic.clear();
}

}  // namespace UiSpriteAtlasMgr
