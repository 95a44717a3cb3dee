/*
 * Keeps atlas references and their names together for the sprite components, and fills in what is
 * missing when a component awakes. SSprite and SImage load a sprite by its name and atlas name;
 * SpriteAtlasMakerPrefabAndTile first finds the atlases of its formations, then lists their names.
 * Those name lists are copies, so they must be rebuilt after the formations change.
 */
#include "ui/atlas_components.h"

#include "base/debug.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "ui/ui_sprite_atlas_mgr.h"

REGISTER_COMPONENT(SSprite)
REGISTER_COMPONENT(SImage)
REGISTER_COMPONENT(SPolyImage)
REGISTER_COMPONENT(DefaultAtlasSet)
REGISTER_COMPONENT(SpriteAtlasMakerPrefabAndTile)
REGISTER_COMPONENT(SAtlasMgr)
REGISTER_COMPONENT(SpriteTrigger)

namespace {

/// The atlas's own name while there is an atlas, kept in `name`.
const std::string& NameOf(const Ref<SpriteAtlas>& atlas, std::string& name) {
  // Writes into the caller's field, so the name remains known if the reference is later empty.
  if (atlas) name = atlas->Name();
  return name;
}

}  // namespace

void SSprite::SetAtlas(Ref<SpriteAtlas> atlas) {
  // The name is read before the move empties the reference. Passing no atlas clears the name here,
  // while SImage keeps its old one.
  mAtlasName = atlas ? atlas->Name() : std::string();
  mAtlas = std::move(atlas);
}

const std::string& SSprite::atlasName() { return NameOf(mAtlas, mAtlasName); }

void SSprite::OnAwake() {
  if (Scene::CurrentName() == "MapEditor") return;
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  // A sprite that is already set wins over the names.
  if (!spriteRenderer || spriteRenderer->GetSprite() || atlasName().empty() || mSpriteName.empty()) return;
  spriteRenderer->SetSprite(UiSpriteAtlasMgr::LoadSprite(mSpriteName, atlasName()));
}

void SImage::SetAtlas(Ref<SpriteAtlas> atlas) {
  if (atlas) mAtlasName = atlas->Name();
  mAtlas = std::move(atlas);
}

const std::string& SImage::atlasName() { return NameOf(mAtlas, mAtlasName); }

void SImage::OnAwake() {
  // Comes before the early return, so the image is enabled even when there is nothing to load.
  SetEnabled(true);
  if (GetSprite() || atlasName().empty() || mSpriteName.empty()) return;
  Debug::LogWarning(GetNode().Name());
  SetSprite(UiSpriteAtlasMgr::LoadSprite(mSpriteName, atlasName()));
}

void SPolyImage::SetSpriteNamed(Ref<Sprite> sprite) {
  mSpriteName = sprite ? sprite->name : std::string();
  SetSprite(std::move(sprite));
}

void SPolyImage::SetAtlas(Ref<SpriteAtlas> atlas) {
  mAtlasName = atlas ? atlas->Name() : std::string();
  mAtlas = std::move(atlas);
}

void SPolyImage::OnAwake() {
  // Only enables the component; no sprite is loaded here.
  if (!mAtlasName.empty() && !mSpriteName.empty()) SetEnabled(true);
}

const std::string& AtlasFormation::atlasName() { return NameOf(mAtlas, mAtlasName); }

bool ParseAttribute(std::string_view text, AtlasFormation& value) {
  // Replaces the whole value, so an atlas held before is dropped and only the name remains.
  value = {.mAtlasName = std::string(text)};
  return true;
}

void DefaultAtlasSet::UpdateAtlasNameList() {
  atlasNameList.clear();
  for (AtlasFormation& formation : atlasFormationList) atlasNameList.push_back(formation.atlasName());
}

int DefaultAtlasSet::GetChoiceIndex(std::string_view name) const {
  const auto found = std::ranges::find(atlasNameList, name);
  // An unknown name gives 0, the same as the first entry, so 0 does not prove that the name is
  // listed.
  return found == atlasNameList.end() ? 0 : static_cast<int>(found - atlasNameList.begin());
}

void DefaultAtlasSet::AddAtlas(std::string name) {
  atlasFormationList.push_back({.mAtlasName = std::move(name)});
  UpdateAtlasNameList();
}

void SpriteAtlasMakerPrefabAndTile::UpdateAtlasNameList() {
  // The engine's atlases are indexed by name when they load, so there is nothing to prepare.
  atlasNameList.clear();
  for (AtlasFormation& formation : atlasFormationList) {
    // Formations without an atlas are left out, so an index into this list need not match
    // atlasFormationList.
    if (formation.atlas()) atlasNameList.push_back(formation.atlasName());
  }
}

void SpriteAtlasMakerPrefabAndTile::OnAwake() {
  for (AtlasFormation& formation : atlasFormationList) {
    // A formation whose asset does not exist stays without an atlas, and so out of the name list.
    if (!formation.atlas() && Assets::Exists(formation.mAtlasName, SpriteAtlas::kFolder)) {
      formation.SetAtlas(UiSpriteAtlasMgr::GetOneSpriteAtlas(formation.mAtlasName));
    }
  }
  UpdateAtlasNameList();
}

std::map<const SpriteAtlas*, std::string>& SAtlasMgr::allAtlasDict() {
  // Created on first use and never destroyed, so it can still be used while other statics are torn
  // down. The raw pointer keys do not keep an atlas alive.
  static auto& atlases = *new std::map<const SpriteAtlas*, std::string>;
  return atlases;
}

std::vector<std::shared_ptr<const AssetSource>>& SAtlasMgr::loadedABFiles() {
  static auto& bundles = *new std::vector<std::shared_ptr<const AssetSource>>;
  return bundles;
}
