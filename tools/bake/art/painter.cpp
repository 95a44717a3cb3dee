/*
 * Paints a resolved recipe into a bitmap by walking its tree of layers. Each layer multiplies its
 * transform onto its parent's, paints itself and its children on a blank canvas, applies its
 * effects there and is then blended into the parent's canvas.
 */
#include <fmt/format.h>

#include "bake/art/lettering.h"
#include "bake/art/recipe.h"

namespace bake {
namespace {

Picture DrawShapes(const Layer& layer, const glm::mat3& toCanvas, glm::ivec2 size) {
  // SVG lists a matrix column by column, as glm stores it. The shapes are drawn through the full
  // transform, so enlarging them costs no sharpness.
  const std::string svg = fmt::format(
      R"svg(<svg width="{}" height="{}"><g transform="matrix({} {} {} {} {} {})">{}</g></svg>)svg", size.x, size.y,
      toCanvas[0].x, toCanvas[0].y, toCanvas[1].x, toCanvas[1].y, toCanvas[2].x, toCanvas[2].y, layer.content);
  const std::optional<Bitmap> bitmap = Bitmap::FromSvg(svg);
  if (!bitmap) throw Error(layer.where, "the shapes cannot be drawn");
  return Picture(*bitmap);
}

Picture SourcePicture(const Layer& layer) {
  // The resolver has already decoded these bytes once, so a value is expected here.
  if (layer.kind == Layer::Kind::Image) return Picture(Bitmap::Decode(layer.content).value());
  auto picture = layer.kind == Layer::Kind::Emoji ? EmojiPicture(layer.content) : TextPicture(layer.content);
  if (!picture) throw Error(layer.where, fmt::format("the font has no '{}'", layer.content));
  return std::move(*picture);
}

/// `scale` is the number of canvas pixels per unit of the effects' lengths.
void Apply(const Effects& effects, float scale, Picture& picture) {
  if (effects.hue != 0 || effects.saturation != 1 || effects.brightness != 1) {
    picture.ShiftColors(effects.hue, effects.saturation, effects.brightness);
  }
  if (effects.paint) picture.Paint(effects.paint->first, effects.paint->second);
  if (effects.tint != Rgba(1)) picture.Multiply(effects.tint);
  if (const auto& outline = effects.outline) picture.AddOutline(outline->width * scale, outline->color);
  picture.Blur(effects.blur * scale);
  if (const auto& shadow = effects.shadow)
    picture.AddShadow(shadow->offset * scale, shadow->blur * scale, shadow->color);
  // Comes last so that the outline and the shadow fade together with the shape.
  if (effects.opacity != 1) picture.Multiply({1, 1, 1, effects.opacity});
}

/// Every layer is painted at the size of the whole canvas, so nothing is cut off or resampled twice on the way.
Picture PaintLayer(const Layer& layer, const glm::mat3& parentToCanvas, glm::ivec2 size) {
  const glm::mat3 toCanvas = parentToCanvas * layer.toParent;
  if (layer.kind == Layer::Kind::Shapes) return DrawShapes(layer, toCanvas, size);

  Picture picture(size);
  if (layer.kind != Layer::Kind::Group) {
    const Picture source = SourcePicture(layer);
    // The margin is taken off both sides: a 200 by 100 source in a box of 100 with margin 10
    // shrinks to 80 by 40, with its corner at (10, 30) when centred.
    const glm::mat3 fit = Fitting(source.Size(), layer.box - 2 * layer.margin, layer.align);
    picture.Draw(source, toCanvas * Translation(glm::vec2(layer.margin)) * fit);
  }
  // Blending sees only what this layer has painted so far, so erasing cannot reach beyond the
  // group.
  for (const Layer& child : layer.children) picture.Add(PaintLayer(child, toCanvas, size), child.blend);
  // Effect lengths are in the parent's units: at two canvas pixels per unit, an outline of 3
  // becomes 6 pixels wide.
  Apply(layer.effects, glm::length(glm::vec2(parentToCanvas[0])), picture);
  return picture;
}

}  // namespace

Bitmap Paint(const Recipe& recipe) {
  const glm::ivec2 size = recipe.PixelSize();
  // Divides by the rounded size, so the box fills the canvas exactly: 50.3 units at density 2
  // spread over 101 pixels.
  return PaintLayer(recipe.root, Scaling(glm::vec2(size) / recipe.root.box), size).ToBitmap();
}

}  // namespace bake
