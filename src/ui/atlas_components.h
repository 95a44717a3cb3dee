// Components that name atlases, and look their sprites up when they wake rather than when their layout is read.
#pragma once

#include "engine/canvas/image.h"
#include "engine/scene/attributes.h"

/// Beside a sprite renderer that has no sprite yet. It loads nothing in the map editor.
class SSprite : public Component {
 public:
  std::string atlasName;
  std::string spriteName;

 private:
  void OnAwake() override;

  BINDINGS(SSprite, atlasName, spriteName)
};

class SImage : public Image {
 public:
  std::string atlasName;
  std::string spriteName;

 private:
  void OnAwake() override;

  BINDINGS(SImage, atlasName, spriteName)
};

/// The atlases that a tile painter offers.
class DefaultAtlasSet : public Component {
 public:
  const std::vector<std::string>& AtlasNameList() const { return atlasNameList_; }
  void UpdateAtlasNameList();
  /// 0 for a name that is not listed.
  int GetChoiceIndex(std::string_view name) const;
  void AddAtlas(std::string name);

 private:
  virtual bool IsListed(const std::string& /*name*/) const { return true; }
  void OnAwake() override { UpdateAtlasNameList(); }

  std::vector<std::string> atlasFormationList;
  std::vector<std::string> atlasNameList_;

  BINDINGS(DefaultAtlasSet, atlasFormationList)
};

/// Lists only the atlases that exist.
class SpriteAtlasMakerPrefabAndTile : public DefaultAtlasSet {
 private:
  bool IsListed(const std::string& name) const override;
};
