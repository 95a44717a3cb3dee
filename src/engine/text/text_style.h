// How a whole text looks and how it meets the edges of its box.
#pragma once

#include <cstdint>

#include "base/color.h"
#include "base/geometry.h"

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };

/// Lengths are in the units of the box, at the full font size: outline and shadow shrink with the text.
struct TextStyle {
  float size = 24;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  /// A multiple of the line height.
  float lineSpacing = 1;
  bool richText = true;
  bool wrap = true;
  /// Text that does not fit gets smaller, down to `minSize` (0: a little over half its size).
  bool shrink = true;
  float minSize = 0;

  /// Drawn outside the letters, up to a sixth of the font size.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};
  /// A copy of the outlined letters behind them; y is up.
  Vec2 shadowOffset{0, 0};
  Color shadowColor{0, 0, 0, 0};

  bool operator==(const TextStyle&) const = default;
};
