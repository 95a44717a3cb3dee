// The sprites that were packed together under one name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ref.h"

class AssetSource;
struct Sprite;

class SpriteAtlas {
 public:
  static constexpr std::string_view kFolder = "Atlas";
  static constexpr std::string_view kPageFolder = "Texture";
  /// The same pages as the GPU keeps them, where bake has packed them.
  static constexpr std::string_view kBlockFolder = "TextureBlocks";

  /// Empty if the source has no such atlas. Its pages are read from the same source when they are first drawn.
  static Ref<SpriteAtlas> Load(const std::shared_ptr<const AssetSource>& source, std::string_view name);

  const std::string& Name() const { return name_; }
  const std::vector<Ref<Sprite>>& Sprites() const { return sprites_; }
  /// Empty if there is none.
  Ref<Sprite> Find(std::string_view name) const;

 private:
  std::string name_;
  std::vector<Ref<Sprite>> sprites_;
  std::unordered_map<std::string, Ref<Sprite>> spriteDict_;
};
