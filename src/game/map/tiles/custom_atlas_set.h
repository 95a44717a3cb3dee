// Skins for tile layers: atlases whose sprites replace those of the same name in every drawn tile.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/attributes.h"
#include "game/map/tiles/tile_scene_object_renderer.h"

class SpriteAtlas;
class SpriteRenderer;

/// Hands its atlases to every `RefreshCustomTile` at or below its node.
class CustomAtlasSet : public Component {
 public:
  /// The one that woke last.
  static inline Handle<CustomAtlasSet> Instance;

  std::vector<std::string> atlasFormationList;

  void LoadAllUiSpriteAtlas();
  void AddAllSprite();
  /// Chooses an atlas for all layers, and redraws them.
  void RefreshChildrenCustomTile(int index);

 private:
  void OnAwake() override { Instance = this; }

  std::vector<Ref<SpriteAtlas>> atlases_;
  BINDINGS(CustomAtlasSet, atlasFormationList)
};

enum class CustomEnum { Land, Sand, Water, Sea, SealLock, Dercorate };

/// Skins the tiles that the renderer of its node draws.
/// Attributes: `kind` (land, sand, water, sea, sealLock, decorate), `autoRefresh`.
class RefreshCustomTile : public Component {
 public:
  CustomEnum customEnum = CustomEnum::Land;
  std::vector<Ref<SpriteAtlas>> uiSpriteAtlasList;
  int atlasIndex = 0;
  /// Also fits each drawn piece of ground to its neighbours.
  bool autoRefresh = false;

  void SetDefaultUiSpriteAtlas();
  void OnRenderTile(int x, int y, const Handle<Node>& object);
  TileSceneObjectRenderer& GetRenderer() const { return *GetComponent<TileSceneObjectRenderer>(); }

  void ReadAttributes(Attributes& attributes) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Skin(SpriteRenderer& part) const;

  Ref<SpriteAtlas> uiSpriteAtlas_;
};

/// On a seal lock or a decoration: names the part that takes a skin, if any.
class LockTile : public Component, public ITileIndexSetter {
 public:
  Handle<SpriteRenderer> ssprite;

  void SetTileIndex(int) override {}
  void ReadAttributes(Attributes& attributes) override;
};
