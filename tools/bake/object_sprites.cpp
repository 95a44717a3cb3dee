// An object's sprite, which is also its icon: drawn in the art, taken from its figure, or composed from emoji.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "bake/objects.h"
#include "tables/object_ids.h"
#include "tables/rows/items.h"
#include "tables/table_enums.h"

namespace bake {
namespace {

constexpr std::string_view kAtlasGroup = "MapObject_";
constexpr char kAvatarAtlas[] = "MonsterAvatar";
constexpr int kTreasureChestKind = 7020;

/// Every composed sprite is this many design pixels across, so that icons match; `ppu` gives it its size on the map.
constexpr float kIconSize = 160;
constexpr float kPixelsPerUnit = 100;
/// World units across at scale 1, and what each further cell of the footprint's side adds.
constexpr float kOneCellSide = 2;
constexpr float kSidePerCell = 2.2f;
/// The share of a picture that lies below the point where it stands.
constexpr float kSink = 0.15f;
/// Keeps green things apart from the grass.
constexpr char kOutline[] = "2 #2c2418a0";

/// "MapObject_Plants" for plants.xml.
std::string AtlasOf(const ObjectLine& line) {
  std::string stem = line.where.file.stem().string();
  stem.front() = static_cast<char>(std::toupper(stem.front()));
  return fmt::format("{}{}", kAtlasGroup, stem);
}

const Definition* FindDrawn(const Library& library, const std::string& name) {
  for (const auto& [atlas, sprites] : library.Atlases()) {
    if (atlas.starts_with(kAtlasGroup) && sprites.contains(name)) return &sprites.at(name);
  }
  return nullptr;
}

void Add(Library& library, const ObjectLine& line, const std::string& atlas, const std::string& name,
         Attributes attributes) {
  library.Add(name, true, {atlas, line.where, std::move(attributes), {}, line.file, {}, {}});
}

int FootprintSide(const ObjectLine& line) { return line.row ? line.row->area.front() : 1; }

Attributes FigureRecipe(const ObjectLine& line, const Library& library) {
  const std::string drawing = "figure_" + line.figure;
  const Definition* figure = library.Find(drawing, {});
  if (!figure) throw Error(line.where, fmt::format("there is no figure '{}'", line.figure));
  const float side = Resolve(library, drawing, *figure).root.box.x / kPixelsPerUnit;
  return {{"use", drawing}, {"size", fmt::to_string(kIconSize)}, {"ppu", fmt::to_string(kIconSize / side)}};
}

Attributes EmojiRecipe(const ObjectLine& line) {
  const std::string drawing = line.Get("drawing");
  if (drawing.empty() && line.Get("picture").empty()) {
    throw Error(line.where, fmt::format("{0} has no picture: give it an emoji, a figure, or a sprite '{0}' in an atlas "
                                        "{1}...",
                                        line.name, kAtlasGroup));
  }
  const int cells = FootprintSide(line);
  const float side = (kOneCellSide + kSidePerCell * (cells - 1)) * line.element.attribute("scale").as_float(1);
  return {{"use", "object_picture"},
          {"heap", drawing.empty() ? "object_heap_" + line.Get("count", "1") : "object_drawing"},
          {"picture", line.Get("picture", drawing.c_str())},
          {"badge", line.Get("badge")},
          {"edge", line.Get("outline", drawing.empty() ? kOutline : "")},
          {"pictureHue", line.Get("hue", "0")},
          {"pictureSaturation", line.Get("saturation", "1")},
          {"pictureBrightness", line.Get("brightness", "1")},
          {"density", cells > 1 ? "1.6" : "1"},
          {"ppu", fmt::to_string(kIconSize / side)}};
}

/// A drawn sprite stands on its pivot. A composed one has it in the middle, where world icons expect it.
void Measure(ObjectLine& line, const Recipe& recipe, bool drawn) {
  const Vec2 size = recipe.root.box / recipe.pixelsPerUnit;
  const Vec2 foot = drawn ? recipe.pivot : Vec2(0.5f, line.figure.empty() ? kSink : 0);
  line.picture = Rect::FromSize(-foot * size, size);
  line.pivot = line.picture.min + recipe.pivot * size;
}

/// The sprites that the game asks for besides. Where the art has none, the object's own stands in.
void AddVariants(const ObjectLine& line, const std::string& atlas, Library& library) {
  const MapObjectTableData& row = *line.row;
  const bool isMonster = row.group == static_cast<int>(MapobjectGroupEnum::Monster) && row.detachGrid;
  if (isMonster && !library.Find(line.name, kAvatarAtlas)) {
    Add(library, line, kAvatarAtlas, line.name, {{"use", line.sprite}});
  }
  const std::string second = line.name + "_1";
  const bool hasSecond = row.objectType == ObjectKind::WALL_TYPE || row.objectType == kTreasureChestKind;
  if (hasSecond && !FindDrawn(library, second)) Add(library, line, atlas, second, {{"use", line.sprite}});
}

}  // namespace

void AddObjectSprites(ObjectLine& line, Library& library) {
  line.figure = library.Find("figure_" + line.name, {}) ? line.name : line.Get("figure");
  const bool drawn = FindDrawn(library, line.name);
  if (!drawn) {
    Add(library, line, AtlasOf(line), line.name, line.figure.empty() ? EmojiRecipe(line) : FigureRecipe(line, library));
  }
  const Definition& sprite = *FindDrawn(library, line.name);
  line.sprite = fmt::format("{}/{}", sprite.atlas, line.name);
  Measure(line, Resolve(library, line.name, sprite), drawn);
  if (line.row) AddVariants(line, sprite.atlas, library);
}

}  // namespace bake
