/*
 * Rebuilds each figure's rest pose as an XML recipe with one layer per visible slot, then adds
 * that recipe to the library as a drawing. The pose is solved and filtered first, and the layers
 * are then laid out around the middle of their joint bounds. Signs flip on the way, because y
 * points up in a figure and down in a recipe. The library must already hold the art, since sprite
 * sizes are resolved from it.
 */
#include "bake/art/figures.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/skeleton/pose.h"
#include "engine/skeleton/rig_library.h"

namespace bake {
namespace {

/// A slot of a figure at rest.
struct Part {
  const SkeletonData::Slot& slot;
  BonePose bone;
  Vec2 spriteSize;
};

// The parts refer to slots inside `data`, which must therefore outlive them.
std::vector<Part> PartsOf(const SkeletonData& data, const RigElement& origin, const Library& library) {
  const std::vector<BonePose> pose = SolvePose(data, RestMotion(data));
  std::vector<Part> parts;
  for (const SkeletonData::Slot& slot : data.slots) {
    const Definition* sprite = library.Find(slot.sprite, {});
    // This comes before the filter below, so a missing sprite fails even in a hidden slot.
    if (!sprite) origin.Fail(fmt::format("there is no sprite '{}' (written Atlas/name)", slot.sprite));
    if (pose[slot.bone].alpha == 0 || data.bones[slot.bone].name == "shadow") continue;
    parts.push_back({slot, pose[slot.bone], Resolve(library, slot.sprite, *sprite).root.box});
  }
  return parts;
}

std::string LayerOf(const Part& part, Vec2 middle) {
  const Rect area = part.slot.Area(part.spriteSize);
  const Vec2 at = part.bone.ToFigure(area.Center()) - middle;
  // The rotation is this axis's clockwise angle from upright: (1, 0) gives 90 degrees.
  const Vec2 up = part.bone.axes[1];
  // The signed determinant keeps mirroring: axes (-2, 0) and (0, 3) give -6 / 3 = -2 across and 3
  // upwards.
  const Vec2 scale{glm::determinant(part.bone.axes) / glm::length(up), glm::length(up)};
  return fmt::format(R"(<Layer use="{}" size="{} {}" at="{:f} {:f}" scale="{:f} {:f}" rotate="{:f}" tint="{}"/>)",
                     part.slot.sprite, area.Width(), area.Height(), at.x, -at.y, scale.x, scale.y,
                     glm::degrees(std::atan2(up.x, up.y)), part.slot.tint.ToHex());
}

std::string DrawingOf(const std::string& name, const std::vector<Part>& parts) {
  // Without parts there are no bounds to centre on.
  if (parts.empty()) return {};
  std::optional<Rect> bounds;
  for (const Part& part : parts) {
    const Rect area = part.bone.Bounds(part.slot.Area(part.spriteSize));
    bounds = area.Union(bounds.value_or(area));
  }
  std::string layers;
  for (const Part& part : parts) layers += LayerOf(part, bounds->Center());
  return fmt::format("<Drawing name=\"figure_{}\" size=\"{:.0f}\">{}</Drawing>\n", name,
                     std::max(bounds->Width(), bounds->Height()), layers);
}

}  // namespace

void AddFigureDrawings(Context& context, Library& library) try {
  RigLibrary rigs;
  for (const Path& file : context.Files("rigs", ".xml")) rigs.Add(file.string(), ReadFile(file));
  // Run only for its checks, so that rigs are tested even when there are no figures.
  for (const auto& [name, rig] : rigs.Rigs()) PartsOf(*rigs.Find(name), rig, library);
  if (rigs.Figures().empty()) return;

  std::string drawings;
  for (const auto& [name, figure] : rigs.Figures()) {
    drawings += DrawingOf(name, PartsOf(*rigs.Find(name), figure, library));
  }
  const Path file = "figure_drawings.xml";
  context.WriteFile(file, "<Sprites>\n" + drawings + "</Sprites>\n");
  library.AddRecipes({}, context.Pack() / file);
} catch (const RigError& error) {
  throw Error({error.file, error.line}, error.fault);
}

}  // namespace bake
