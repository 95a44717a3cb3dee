// An object's template: its body, anchors and collider measured from its picture, and the parts that its kind needs.
#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "bake/objects.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

namespace bake {
namespace {

/// Half a cell's width and height in world units.
constexpr Vec2 kHalfCell{1.5f, 0.75f};
constexpr float kPixelsPerUnit = 100;

std::string Text(Vec2 point) { return fmt::format("{:.3f} {:.3f}", point.x, point.y); }

// Appends without looking for an attribute of the same name, so setting one name twice would write
// it twice.
void Set(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_attribute(name) = value.c_str();
}

bool Has(const MapObjectTableData& row, ObjectIdentification mark) {
  return row.objectIdentification == static_cast<int>(mark);
}

/// Whether the game plays animations on it. The rest is drawn as a plain sprite.
bool NeedsRig(const MapObjectTableData& row) {
  // Comes before the kinds, so that a ruin or a limited-time paid object stays plain even where
  // its kind or a table row asks for a rig.
  if (Has(row, ObjectIdentification::Ruins) || row.limitedTimePaidObject) return false;
  switch (row.objectType) {
    case ObjectKind::WALL_TYPE:
    case ObjectKind::ISWALLLINK_TYPE_X:
    case ObjectKind::ISWALLLINK_TYPE_Y:
    case ObjectKind::OBJECTTYPE_TROPHYBALL:
      return false;
    case ObjectKind::kBomb:
    case ObjectKind::kHolyWaterCannon:
    case ObjectKind::kTaskNpc:
      return true;
  }
  const auto isItsRule = [&](const auto& rule) { return rule->dragTarget == row.id; };
  return row.defensiveType != 0 || Has(row, ObjectIdentification::BlindBox) ||
         TableDataMgr::TryGetSingleLevelEnemyTableData(row.id) ||
         TableDataMgr::TryGetSingleSpawnEventTableData(row.id) ||
         TableDataMgr::TryGetSingleNaturalDeathTableData(row.id) ||
         std::ranges::any_of(TableDataMgr::GetAllDevourTableData(), isItsRule);
}

// Writes the template of an object that has a table row. Positions start from the near corner of
// the anchor cell, while the line's picture and pivot are measured from the standing point, so
// stand_ is added to get from the second to the first.
class TemplateWriter {
 public:
  TemplateWriter(const ObjectLine& line, const ObjectLines& all) : line_(line), all_(all), row_(*line.row) {
    // The companion floats, but walks from cell to cell.
    if (!row_.detachGrid) cells_ = Vec2(row_.area.front(), row_.area.back());
    // Halfway between the near and far corners: 2 by 1 cells give (1, 3) * (1.5, 0.75) / 2 =
    // (0.75, 1.125), and a single cell gives (0, 0.75).
    stand_ = Vec2(cells_.x - cells_.y, cells_.x + cells_.y) * kHalfCell / 2.f;
  }

  void Write(pugi::xml_node root) {
    root_ = root;
    Set(root, "id", line_.name);
    Set(root, "sortingLayer", cells_.x > 0 ? "Object" : "Floating");
    Set(root, "stand", Text(stand_));
    Set(root, "inside", Text(AtHeight(0.8f)));
    Set(root, "top", Text(AtHeight(line_.element.attribute("top").as_float(1.05f))));
    Set(root, "points", Outline());
    WriteBody();
    WriteShadow();
    WriteParts();
  }

 private:
  /// On the picture's axis, at a share of its height.
  Vec2 AtHeight(float share) const { return stand_ + Vec2(0, line_.picture.min.y + line_.picture.Height() * share); }

  /// The footprint and the solid middle of the picture, so that a finger beside it reaches what stands behind.
  std::string Outline() const {
    const Vec2 half{line_.picture.Width() * (row_.detachGrid ? 0.45f : 0.33f), 0};
    const Vec2 top = AtHeight(0.92f);
    const Vec2 east = cells_.x * kHalfCell;
    const Vec2 north = cells_.y * Vec2(-kHalfCell.x, kHalfCell.y);
    const Vec2 back = east + north;
    std::vector<Vec2> points;
    if (row_.detachGrid) {
      // There is no footprint to follow, so a rectangle over the middle 90% of the picture's width
      // serves, up to 92% of its height.
      points = {AtHeight(0) - half, AtHeight(0) + half, top + half, top - half};
    } else if (top.y <= back.y) {
      points = {Vec2(0), east, back, north};
    } else {
      // Lowered so that both waist points lie on the back edges, which fall 0.75 for every 1.5
      // across: with half.x at 1, the waist is 0.5 below the far corner.
      const Vec2 waist = back - Vec2(0, half.x * kHalfCell.y / kHalfCell.x);
      points = {Vec2(0), east, waist + half, top + half, top - half, waist - half, north};
    }
    std::string text;
    for (const Vec2 point : points) text += (text.empty() ? "" : "; ") + Text(point);
    return text;
  }

  // The object's own figure wins. Otherwise the rig attribute, or NeedsRig in its absence, decides
  // between a rig that holds the sprite and the plain sprite, which needs a pivot.
  void WriteBody() {
    const std::string rig = line_.Get("rig", NeedsRig(row_) ? "object" : "");
    if (!line_.figure.empty()) return Set(root_, "figure", line_.figure);
    if (rig.empty()) {
      Set(root_, "sprite", line_.sprite);
      return Set(root_, "pivot", Text(stand_ + line_.pivot));
    }
    Set(root_, "figure", rig);
    Set(root_, "picture", line_.sprite);
    // The rig is given pixels: a picture 2 units on its longer side, with its bottom 0.3 below the
    // standing point, gives fit 200.0 and lift -30.0.
    Set(root_, "fit", fmt::format("{:.1f}", std::max(line_.picture.Width(), line_.picture.Height()) * kPixelsPerUnit));
    Set(root_, "lift", fmt::format("{:.1f}", line_.picture.min.y * kPixelsPerUnit));
  }

  /// Creatures bring their own, and what flies or lies flat has none.
  void WriteShadow() {
    const bool walks =
        row_.objectType == ObjectKind::kTaskNpc || TableDataMgr::TryGetSingleLevelEnemyTableData(row_.id);
    const bool isDefence = row_.group == static_cast<int>(MapobjectGroupEnum::Defensive);
    // On the grid, everything but a defence gets a shadow. Off it, only a walker without a figure
    // does.
    if (isDefence || (row_.detachGrid && !(walks && line_.figure.empty()))) return;
    Set(root_, "shadow", fmt::format("{:.2f}", line_.picture.Width()));
    constexpr float kLowest = 0.3f;  // a house's front reaches far below the middle of its ground
    // Both points share their x, so the maximum picks the higher one. A picture 5 units high that
    // starts 1.5 below the standing point has its 8% mark at -1.1, which is raised to -0.3.
    Set(root_, "shadowAt", Text(glm::max(AtHeight(0.08f), stand_ - Vec2(0, kLowest))));
  }

  pugi::xml_node AddPart(const char* name, Vec2 position) {
    const pugi::xml_node part = root_.append_child(name);
    Set(part, "position", Text(position));
    return part;
  }

  // The first match wins, so the land's id is tested before the kinds, and eggs count only for an
  // object that no earlier branch claims.
  void WriteParts() {
    const Vec2 middle = stand_ + line_.picture.Center();
    if (row_.id == ObjectId::TROPHYBALL_LAND_ID) {
      Set(AddPart("BubbleIcon", middle), "name", "SpecialOfferIcon");
    } else if (row_.objectType == ObjectKind::OBJECTTYPE_TROPHYBALL) {
      Set(AddPart("BubbleIcon", middle), "name", "trophyIcon");
    } else if (row_.objectType == ObjectKind::WALL_TYPE && !Has(row_, ObjectIdentification::Ruins)) {
      WriteWallArms();
    } else if (row_.objectType == ObjectKind::kVuziHouse) {
      Set(AddPart("HouseFront", {}), "sprite", line_.sprite);
    } else if (row_.objectType == ObjectKind::kVuzi) {
      AddPart("CompanionWidgets", AtHeight(1.05f));
    } else if (row_.objectType == ObjectKind::kMissionBoard) {
      Set(AddPart("BubbleIcon", middle), "name", "SecretTaskPanelSprite");
      AddPart("MissionBoardText", AtHeight(0.2f));
    } else if (!line_.Get("eggs").empty()) {
      WriteEggs();
    }
  }

  const ObjectLine& Other(const std::string& name) const {
    if (!all_.byName.contains(name)) throw Error(line_.where, fmt::format("needs the object {}", name));
    return all_.byName.at(name);
  }

  /// The arms are the link pieces of the wall's level.
  void WriteWallArms() {
    // Both link pieces must already have their sprites and pivots, which is why BakeObjects
    // finishes AddObjectSprites for every line before it writes the first template.
    const ObjectLine& east = Other(std::to_string(ObjectIdOf(ObjectKind::ISWALLLINK_TYPE_X, LevelOfObject(row_.id))));
    const ObjectLine& north = Other(std::to_string(ObjectIdOf(ObjectKind::ISWALLLINK_TYPE_Y, LevelOfObject(row_.id))));
    const pugi::xml_node arms = AddPart("WallArms", east.pivot - line_.pivot);
    Set(arms, "east", east.sprite);
    Set(arms, "north", north.sprite);
  }

  /// One for each tap, side by side.
  void WriteEggs() {
    const auto taps = TableDataMgr::TryGetSingleTapEventTableData(row_.id);
    if (!taps || !taps->clickTimes) throw Error(line_.where, "a nest with eggs needs a TapEvent row with clickTimes");
    const ObjectLine& egg = Other(line_.Get("eggs"));
    const int count = static_cast<int>(taps->clickTimes->max);
    const float width = line_.picture.Width();
    // AtHeight includes stand_, so taking off stand_ and the pivot leaves an offset from the
    // picture's pivot instead of from the anchor cell.
    pugi::xml_node group = AddPart("NestEggs", AtHeight(0.55f) - stand_ - line_.pivot);
    for (int i = 0; i < count; ++i) {
      // Centres the row: three eggs get -1/3, 0 and 1/3, which on a nest 3 units wide put x at
      // -0.66, 0 and 0.66. Every second egg sits lower and has the higher order.
      const float along = (i + 0.5f) / count - 0.5f;
      const pugi::xml_node child = group.append_child("NestEgg");
      Set(child, "sprite", egg.sprite);
      Set(child, "position", Text(Vec2(along * 0.66f, i % 2 * -0.06f) * width));
      // Makes an egg 40% as high as the nest is wide: a nest 3 units wide and an egg picture 2
      // units high give 0.60.
      Set(child, "scale", fmt::format("{:.2f}", 0.4f * width / egg.picture.Height()));
      Set(child, "order", std::to_string(1 + i % 2));
    }
  }

  const ObjectLine& line_;
  const ObjectLines& all_;
  const MapObjectTableData& row_;
  pugi::xml_node root_;
  Vec2 cells_{0};  ///< Zero off the grid.
  Vec2 stand_{0};  ///< The footprint's centre, from the near corner of the anchor cell.
};

}  // namespace

// A decoration has no row, which TemplateWriter would dereference, so it gets just its sprite and
// pivot.
std::string ObjectTemplate(const ObjectLine& line, const ObjectLines& all) {
  pugi::xml_document document;
  const pugi::xml_node root = document.append_child(line.row ? "ShownObject" : "ShownDecoration");
  Set(root, "name", line.name);
  Set(root, "_at", fmt::format("content/objects/{}:{}", line.where.file.filename().string(), line.where.line));
  if (line.row) {
    TemplateWriter(line, all).Write(root);
  } else {
    Set(root, "sprite", line.sprite);
    Set(root, "pivot", Text(line.pivot));
  }
  std::ostringstream text;
  root.print(text, "", pugi::format_raw);
  return text.str();
}

}  // namespace bake
