// Places a shaped text in a box: wrapping, shrinking and alignment.
#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"
#include "engine/text/shaped_text.h"
#include "engine/text/text_style.h"

/// Where one character stands, in the coordinates of the box, y up.
struct PlacedCharacter {
  float left = 0;
  float right = 0;
  float baseline = 0;
  int line = 0;
};

struct PlacedLine {
  int begin = 0;
  int end = 0;
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

struct TextLayout {
  /// The size that the text is drawn at, after shrinking.
  float fontSize = 0;
  bool overflows = false;
  std::vector<PlacedCharacter> characters;
  /// Never empty, so that an empty text has a place for the caret.
  std::vector<PlacedLine> lines;

  Rect Bounds() const;
  std::optional<int> CharacterAt(Vec2 point) const;
  /// The line that a caret before this character stands in, and its x.
  int CaretLine(int index) const;
  float CaretX(int index) const;
  /// The caret index nearest to a point.
  int CaretAt(Vec2 point) const;
};

/// A box with no width or no height sets no limit that way.
TextLayout LayOutText(const ShapedText& text, const TextStyle& style, const Rect& box);

/// The room that the text takes at its full size, wrapped at `maxWidth` if that is above 0.
Vec2 MeasureText(const ShapedText& text, const TextStyle& style, float maxWidth);
