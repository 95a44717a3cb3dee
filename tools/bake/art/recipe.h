// A sprite as a tree of layers, with every reference and parameter resolved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bake/art/picture.h"
#include "bake/source.h"

namespace bake {

/// Applied to a layer in the order of the fields. Lengths are in the units of the layer's parent.
struct Effects {
  struct Outline {
    float width = 0;
    Rgba color;
  };
  struct Shadow {
    glm::vec2 offset;
    float blur = 0;
    Rgba color;
  };

  float hue = 0;
  float saturation = 1;
  float brightness = 1;
  std::optional<std::pair<Rgba, Rgba>> paint;
  Rgba tint{1};
  std::optional<Outline> outline;
  float blur = 0;
  std::optional<Shadow> shadow;
  float opacity = 1;
};

struct Layer {
  enum class Kind { Group, Shapes, Emoji, Text, Image };

  Kind kind = Kind::Group;
  Location where;
  /// By kind: nothing, SVG markup, the emoji, the text, or the bytes of a PNG file.
  std::string content;
  std::vector<Layer> children;
  /// The size of the layer's own space, whose origin is its top left corner.
  glm::vec2 box{0};
  /// Where in the box a picture of another shape lies: (0, 0) is top left, (1, 1) bottom right.
  glm::vec2 align{0.5f};
  /// The room around an emoji or text that is kept free for the outline and the shadow.
  float margin = 0;
  glm::mat3 toParent{1};
  Effects effects;
  Blend blend = Blend::Over;
};

struct Recipe {
  std::string name;
  Layer root;
  /// Differs whenever the pixels may.
  std::string key;
  /// Texture pixels per design pixel.
  float density = 1;
  glm::vec2 pivot{0.5f};
  /// Left, bottom, right and top, in design pixels.
  glm::vec4 border{0};
  float pixelsPerUnit = 100;

  glm::ivec2 PixelSize() const { return glm::max(glm::ivec2(glm::round(root.box * density)), 1); }
};

inline glm::mat3 Translation(glm::vec2 by) { return {1, 0, 0, 0, 1, 0, by.x, by.y, 1}; }
inline glm::mat3 Scaling(glm::vec2 by) { return {by.x, 0, 0, 0, by.y, 0, 0, 0, 1}; }

/// Scales something of `size` evenly to just fit into `box`.
inline glm::mat3 Fitting(glm::vec2 size, glm::vec2 box, glm::vec2 align) {
  const float scale = glm::min(box.x / size.x, box.y / size.y);
  return Translation((box - size * scale) * align) * Scaling(glm::vec2(scale));
}

Bitmap Paint(const Recipe& recipe);

}  // namespace bake
