/*
 * Reads an atlas from a text list and hands out its sprites by name. Load takes the lines in order
 * and collects the pages as it goes; a sprite line refers to a page by its number among them, so a
 * page must come before its sprites. Pages are only declared here, with their size: the closures
 * given to Texture::Deferred hold the source and read the pixels or packed blocks when they are
 * called.
 */
#include "engine/assets/sprite_atlas.h"

#include <sstream>

#include "base/debug.h"
#include "base/strings.h"
#include "engine/assets/asset_source.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

std::istringstream Numbers(const std::string& text) {
  std::istringstream stream(text);
  // Keeps the decimal point a point whatever the global locale is.
  stream.imbue(std::locale::classic());
  return stream;
}

/// "width height"
Ref<Texture> ParsePage(std::shared_ptr<const AssetSource> source, std::string name, const std::string& numbers) {
  int width = 0, height = 0;
  if (!(Numbers(numbers) >> width >> height) || width <= 0 || height <= 0) return nullptr;
  auto load = [source, name] {
    std::optional<Bitmap> bitmap = Bitmap::Decode(source->Read(name, SpriteAtlas::kPageFolder).value_or(""));
    if (!bitmap) Debug::LogError(Format("The atlas page {0} cannot be read", name));
    return bitmap ? std::move(*bitmap) : Bitmap(1, 1);
  };
  if (!source->Contains(name, SpriteAtlas::kBlockFolder)) return Texture::Deferred(width, height, std::move(load));
  return Texture::Deferred(width, height, std::move(load), [source, name, width, height] {
    std::optional<BlockPicture> blocks =
        BlockPicture::Parse(source->Read(name, SpriteAtlas::kBlockFolder).value_or(""));
    // Blocks of another size than the list declares are refused, and the empty result leaves
    // `load` as the way to the pixels.
    if (blocks && blocks->Levels()[0].width == width && blocks->Levels()[0].height == height) return blocks;
    Debug::LogError(Format("The packed atlas page {0} cannot be read; its picture is drawn instead", name));
    return std::optional<BlockPicture>();
  });
}

/// The page, the pixels on it (x y width height), the size, the pivot, the border and the pixels per unit.
Ref<Sprite> ParseSprite(const std::vector<Ref<Texture>>& pages, std::string name, const std::string& numbers) {
  Sprite sprite{std::move(name)};
  std::size_t page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::istringstream stream = Numbers(numbers);
  stream >> page >> x >> y >> width >> height >> sprite.size.x >> sprite.size.y >> sprite.pivot.x >> sprite.pivot.y;
  stream >> sprite.border[0] >> sprite.border[1] >> sprite.border[2] >> sprite.border[3] >> sprite.pixelsPerUnit;
  // One check covers the whole line, since a failed read makes the later ones fail too. A page
  // that could not be parsed is null in the list, and its sprites are refused here.
  if (!stream || page >= pages.size() || !pages[page]) return nullptr;
  sprite.texture = pages[page];
  sprite.uv = sprite.texture->UvOf(x, y, width, height);
  return MakeRef<Sprite>(std::move(sprite));
}

}  // namespace

/// The sprite list has a "page|name|numbers" or a "sprite|name|numbers" on each line. An empty line, or a sprite
/// without a name, is an entry that holds no sprite: it is skipped, and the rest of the atlas stays usable.
Ref<SpriteAtlas> SpriteAtlas::Load(const std::shared_ptr<const AssetSource>& source, std::string_view name) {
  const std::optional<std::string> list = source->Read(name, kFolder);
  if (!list) return nullptr;
  Ref<SpriteAtlas> atlas = MakeRef<SpriteAtlas>();
  atlas->name_ = name;
  std::vector<Ref<Texture>> pages;
  for (const std::string& line : Strings::Split(Strings::Trim(*list), '\n')) {
    std::vector<std::string> fields = Strings::Split(line, '|');
    // Missing fields become empty, so the three can be read without a check.
    fields.resize(3);
    if (fields[0] == "page") {
      // A null page is added as well, so that the pages after it keep their numbers.
      pages.push_back(ParsePage(source, fields[1], fields[2]));
    } else if (Strings::Trim(line).empty() || (fields[0] == "sprite" && fields[1].empty())) {
      Debug::LogError("预设中有图片为空" + std::string(name));
    } else if (const Ref<Sprite> sprite = ParseSprite(pages, fields[1], fields[2])) {
      atlas->sprites_.push_back(sprite);
      // For a name that comes twice, Find gives the first sprite, while the list holds both.
      atlas->spriteDict_.emplace(sprite->name, sprite);
    } else {
      Debug::LogError(Format("The atlas {0} has a damaged line: {1}", name, line));
    }
  }
  return atlas;
}

Ref<Sprite> SpriteAtlas::Find(std::string_view name) const {
  const auto found = spriteDict_.find(std::string(name));
  return found == spriteDict_.end() ? nullptr : found->second;
}
