#include "ui/atlas_components.h"

#include "base/debug.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "ui/ui_sprite_atlas_mgr.h"

REGISTER_COMPONENT(SSprite)
REGISTER_COMPONENT(SImage)
REGISTER_COMPONENT(DefaultAtlasSet)
REGISTER_COMPONENT(SpriteAtlasMakerPrefabAndTile)

void SSprite::OnAwake() {
  if (Scene::CurrentName() == "MapEditor" || atlasName.empty() || spriteName.empty()) return;
  const auto renderer = GetComponent<SpriteRenderer>();
  if (!renderer->GetSprite()) renderer->SetSprite(UiSpriteAtlasMgr::LoadSprite(spriteName, atlasName));
}

void SImage::OnAwake() {
  SetEnabled(true);
  if (GetSprite() || atlasName.empty() || spriteName.empty()) return;
  Debug::LogWarning(GetNode().Name());
  SetSprite(UiSpriteAtlasMgr::LoadSprite(spriteName, atlasName));
}

void DefaultAtlasSet::UpdateAtlasNameList() {
  atlasNameList_ = atlasFormationList;
  std::erase_if(atlasNameList_, [this](const std::string& name) { return !IsListed(name); });
}

int DefaultAtlasSet::GetChoiceIndex(std::string_view name) const {
  const auto found = std::ranges::find(atlasNameList_, name);
  return found == atlasNameList_.end() ? 0 : static_cast<int>(found - atlasNameList_.begin());
}

void DefaultAtlasSet::AddAtlas(std::string name) {
  atlasFormationList.push_back(std::move(name));
  UpdateAtlasNameList();
}

bool SpriteAtlasMakerPrefabAndTile::IsListed(const std::string& name) const {
  return Assets::Exists(name, SpriteAtlas::kFolder);
}
