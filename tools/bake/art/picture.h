// The canvas that sprites are painted on, and the effects that a recipe can ask for.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/assets/bitmap.h"

namespace bake {

/// Red, green, blue and alpha from 0 to 1, the colour not multiplied by the alpha.
using Rgba = glm::vec4;

enum class Blend {
  Over,
  Inside,  ///< Paints only where there is paint already.
  Erase,
};

/// Floating-point pixels with premultiplied alpha. Row 0 is the top one.
class Picture {
 public:
  explicit Picture(glm::ivec2 size) : size_(size), pixels_(static_cast<std::size_t>(size.x) * size.y, Rgba(0)) {}
  explicit Picture(const Bitmap& bitmap);

  glm::ivec2 Size() const { return size_; }
  Bitmap ToBitmap() const;
  /// The smallest part that holds all the paint.
  Picture Trimmed() const;

  /// Lays a picture of the same size on this one.
  void Add(const Picture& layer, Blend blend = Blend::Over);
  /// Lays a picture on this one through a transform from its pixels to these.
  void Draw(const Picture& source, const glm::mat3& transform);

  /// Turns the hue by degrees and scales saturation and brightness.
  void ShiftColors(float hue, float saturation, float brightness);
  void Multiply(Rgba color);
  /// Keeps the shape and covers it with a gradient from its top to its bottom.
  void Paint(Rgba top, Rgba bottom);
  void Blur(float radius);
  void AddOutline(float width, Rgba color);
  void AddShadow(glm::vec2 offset, float blur, Rgba color);

 private:
  struct Bounds {
    glm::ivec2 min, max;  ///< `max` is one past the last pixel.
  };

  Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * size_.x + x]; }
  /// Transparent outside the picture.
  Rgba Read(int x, int y) const;
  Rgba Sample(glm::vec2 point) const;
  Bounds PaintedBounds() const;
  void BlurAlong(glm::ivec2 direction, float radius);
  void AddBehind(Picture backdrop);

  glm::ivec2 size_;
  std::vector<Rgba> pixels_;
};

}  // namespace bake
