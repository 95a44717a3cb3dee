// Components that name atlases, and look their sprites up when they wake rather than when their layout is read.
#pragma once

#include <map>

#include "engine/assets/asset_source.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "ui/event_trigger_listener.h"

/// Beside a sprite renderer that has no sprite yet. It loads nothing in the map editor.
class SSprite : public Component {
 public:
  std::string mAtlasName;
  std::string mSpriteName;

  const Ref<SpriteAtlas>& atlas() const { return mAtlas; }
  /// Takes the atlas's name too, or none.
  void SetAtlas(Ref<SpriteAtlas> atlas);
  const std::string& atlasName();

 private:
  void OnAwake() override;

  Ref<SpriteAtlas> mAtlas;
  Handle<SpriteRenderer> spriteRenderer;

  BINDINGS(SSprite, mAtlasName, mSpriteName)
};

class SImage : public Image {
 public:
  std::string mAtlasName;
  std::string mSpriteName;

  const Ref<SpriteAtlas>& atlas() const { return mAtlas; }
  /// Takes the atlas's name too; none leaves the name as it was.
  void SetAtlas(Ref<SpriteAtlas> atlas);
  const std::string& atlasName();
  const std::string& spriteName() const { return mSpriteName; }

 private:
  void OnAwake() override;

  Ref<SpriteAtlas> mAtlas;

  BINDINGS(SImage, mAtlasName, mSpriteName)
};

/// An image that names its atlas and sprite. It loads nothing itself: it only enables itself when it names both.
class SPolyImage : public Image {
 public:
  std::string mAtlasName;
  std::string mSpriteName;

  /// Remembers the sprite's name, or none.
  void SetSpriteNamed(Ref<Sprite> sprite);
  const Ref<SpriteAtlas>& atlas() const { return mAtlas; }
  /// Takes the atlas's name too, or none.
  void SetAtlas(Ref<SpriteAtlas> atlas);
  const std::string& spriteName() const { return mSpriteName; }

 private:
  void OnAwake() override;

  Ref<SpriteAtlas> mAtlas;

  BINDINGS(SPolyImage, mAtlasName, mSpriteName)
};

/// An atlas that a set offers, and its name. A layout gives it as the name alone.
struct AtlasFormation {
  Ref<SpriteAtlas> mAtlas;
  std::string mAtlasName;

  const Ref<SpriteAtlas>& atlas() const { return mAtlas; }
  /// Leaves the name alone.
  void SetAtlas(Ref<SpriteAtlas> atlas) { mAtlas = std::move(atlas); }
  /// The atlas's own name while it has one.
  const std::string& atlasName();
};
bool ParseAttribute(std::string_view text, AtlasFormation& value);

/// The atlases that a tile painter offers, by name.
class DefaultAtlasSet : public Component {
 public:
  std::vector<AtlasFormation> atlasFormationList;
  /// Read by nothing.
  bool showList = false;

  const std::vector<std::string>& AtlasNameList() const { return atlasNameList; }
  virtual void UpdateAtlasNameList();
  /// 0 for a name that is not listed.
  int GetChoiceIndex(std::string_view name) const;
  /// The new entry has no atlas.
  void AddAtlas(std::string name);

 protected:
  std::vector<std::string> atlasNameList;

 private:
  void OnAwake() override { UpdateAtlasNameList(); }

  BINDINGS(DefaultAtlasSet, atlasFormationList, showList)
};

/// Lists only the entries that hold an atlas. Those of its layout hold the built-in atlas of their name, if any.
class SpriteAtlasMakerPrefabAndTile : public DefaultAtlasSet {
 public:
  void UpdateAtlasNameList() override;

 private:
  void OnAwake() override;
};

/// Holds the atlases and bundles that were loaded. Nothing fills or reads them.
class SAtlasMgr : public Component {
 public:
  static std::map<const SpriteAtlas*, std::string>& allAtlasDict();
  static std::vector<std::shared_ptr<const AssetSource>>& loadedABFiles();
};

/// A trigger and the sprite that goes with it, for the screens that look them up.
class SpriteTrigger : public Component {
 public:
  Handle<EventTriggerListener> trigger;
  Handle<SSprite> sprite;

  BINDINGS(SpriteTrigger, trigger, sprite)
};
