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

std::vector<std::string> MembersOf(std::string_view atlasName) {
  std::vector<std::string> members;
  if (Strings::Contains(atlasName, "_")) {
    members = ResMgr::GetAssetsByDirectoryPath(SpriteAtlas::kFolder);
    std::erase_if(members, [&](const std::string& name) { return !Strings::Contains(name, atlasName); });
  }
  if (members.empty()) members.emplace_back(atlasName);
  return members;
}

Atlases Load(std::string_view name) {
  Assets::onCacheCleared.Add(&Clear);
  if (!Assets::Exists(name, SpriteAtlas::kFolder)) return {};
  // The engine's own atlas is the downloaded one if there is one. Sharing it keeps each texture in memory once.
  if (!ResMgr::LoadFromAssetBundle(name)) return {.builtIn = ResMgr::LoadAtlas(name)};
  return {ResMgr::LoadAtlas(name), SpriteAtlas::Load(Assets::BuiltIn(), name)};
}

const Atlases& Find(std::string_view name) {
  auto found = atlasesByName.find(name);
  if (found == atlasesByName.end()) found = atlasesByName.emplace(name, Load(name)).first;
  if (!found->second.builtIn) Debug::LogErrorFormat("Resource中不存在此图集:{0}", name);
  return found->second;
}

}  // namespace

Ref<Sprite> LoadSprite(std::string_view spriteName, std::string_view atlasName) {
  auto group = atlasNameDic.find(atlasName);
  if (group == atlasNameDic.end()) group = atlasNameDic.emplace(atlasName, MembersOf(atlasName)).first;
  for (const std::string& member : group->second) {
    const Atlases& atlases = Find(member);
    for (const Ref<SpriteAtlas>& atlas : {atlases.downloaded, atlases.builtIn}) {
      if (Ref<Sprite> sprite = atlas ? atlas->Find(spriteName) : nullptr) return sprite;
    }
  }
  Debug::LogError(Format("Resource下的{0}图集中没有图片：{1}", atlasName, spriteName));
  return {};
}

Ref<SpriteAtlas> GetOneSpriteAtlas(std::string_view atlasName) { return Find(atlasName).builtIn; }

void Clear() {
  atlasesByName.clear();
  atlasNameDic.clear();
}

}  // namespace UiSpriteAtlasMgr
