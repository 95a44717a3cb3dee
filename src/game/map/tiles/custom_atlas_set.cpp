/*
 * Swaps the sprites of drawn tiles for those of a chosen atlas. The set loads the atlases and
 * gives the same list to each layer below it; a layer then skins each tile when its renderer
 * reports it drawn. Atlases must be loaded before one is chosen, as a layer with an empty list
 * skins nothing.
 */
#include "game/map/tiles/custom_atlas_set.h"

#include "engine/assets/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "resources/res_mgr.h"

REGISTER_COMPONENT(CustomAtlasSet)
REGISTER_COMPONENT(RefreshCustomTile)
REGISTER_COMPONENT(LockTile)

void CustomAtlasSet::LoadAllUiSpriteAtlas() {
  // Loading again must not append, because `atlasIndex` counts positions in this list.
  atlases_.clear();
  for (const std::string& name : atlasFormationList) atlases_.push_back(ResMgr::LoadAtlas(name));
  AddAllSprite();
}

void CustomAtlasSet::AddAllSprite() {
  if (atlases_.empty()) return;
  // Includes inactive layers, so that one switched on later already has its atlases.
  for (const auto& layer : GetNode().GetComponentsInChildren<RefreshCustomTile>(Inactive::Include)) {
    layer->uiSpriteAtlasList = atlases_;
  }
}

void CustomAtlasSet::RefreshChildrenCustomTile(int index) {
  for (const auto& layer : GetNode().GetComponentsInChildren<RefreshCustomTile>(Inactive::Include)) {
    layer->uiSpriteAtlasList = atlases_;
    layer->atlasIndex = index;
    layer->SetDefaultUiSpriteAtlas();
    // Comes last, since the redraw is what applies the new list and index to the tiles.
    layer->GetRenderer().RefreshMap();
  }
}

void RefreshCustomTile::OnEnable() { GetRenderer().OnRenderTile.Add(this, &RefreshCustomTile::OnRenderTile); }

void RefreshCustomTile::OnDisable() {
  // Unlike OnEnable, this copes with a node that has no renderer.
  if (const auto renderer = GetComponent<TileSceneObjectRenderer>()) renderer->OnRenderTile.RemoveAll(this);
}

void RefreshCustomTile::SetDefaultUiSpriteAtlas() {
  // The index must lie within a filled list, 0 to 2 for three atlases; `at` throws otherwise.
  uiSpriteAtlas_ = uiSpriteAtlasList.empty() ? nullptr : uiSpriteAtlasList.at(atlasIndex);
}

void RefreshCustomTile::OnRenderTile(int x, int y, const Handle<Node>& object) {
  if (!object) return;
  // Chosen again for every tile, so a directly changed `atlasIndex` takes effect at the next
  // drawing.
  SetDefaultUiSpriteAtlas();
  if (!uiSpriteAtlas_ || customEnum == CustomEnum::Water) return;

  if (customEnum == CustomEnum::SealLock || customEnum == CustomEnum::Dercorate) {
    const Handle<LockTile> lockTile = object->GetComponent<LockTile>();
    if (lockTile && lockTile->ssprite) Skin(*lockTile->ssprite);
  } else if (const Handle<CustomRuleTile> landTile = object->GetComponent<CustomRuleTile>()) {
    // Skins the part of every rule, so the tile has its skin whichever rule applies.
    for (const Handle<TilingRule>& rule : landTile->TilingRules()) Skin(rule->GetRenderer());
    if (autoRefresh) landTile->FitTo({x, y}, GetRenderer().GetNearTitle({x, y}));
  }
}

void RefreshCustomTile::Skin(SpriteRenderer& part) const {
  // An atlas need only hold the sprites that it changes.
  if (const Ref<Sprite> skin = part.GetSprite() ? uiSpriteAtlas_->Find(part.GetSprite()->name) : nullptr) {
    // The new sprite bears the same name, so another atlas can replace it later. A part without a
    // match keeps its sprite.
    part.SetSprite(skin);
  }
}

void RefreshCustomTile::ReadAttributes(Attributes& attributes) {
  // The words must follow the order of CustomEnum: "sand", second here, stands for Sand, the
  // second value.
  attributes.Read("kind", customEnum, {"land", "sand", "water", "sea", "sealLock", "decorate"});
  attributes.Read("autoRefresh", autoRefresh);
}

void LockTile::ReadAttributes(Attributes& attributes) { attributes.Read("ssprite", ssprite); }
