// A text measured once, so that it can be broken into lines at any width and size cheaply. Lengths are in ems.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"

struct LineSpan {
  /// The characters of the line, with the blanks or the line break that end it.
  int begin = 0;
  int end = 0;
  /// Without those blanks.
  float width = 0;
  /// The size of its largest character.
  float scale = 1;
  /// The line ends inside a word that is wider than a whole line.
  bool splitsWord = false;
};

class ShapedText {
 public:
  ShapedText() = default;
  explicit ShapedText(RichText text);

  const RichText& Source() const { return source_; }
  int Length() const { return static_cast<int>(cells_.size()); }
  /// The glyphs that draw something, in order. `advance` is spent: use `Advance`.
  const std::vector<ShapedGlyph>& Glyphs() const { return glyphs_; }
  float Advance(int character) const { return cells_[character].advance; }
  bool IsBlank(int character) const { return cells_[character].blank; }

  /// An empty text has no line; one that ends with a line break has an empty last one.
  std::vector<LineSpan> BreakLines(float maxWidth) const;

 private:
  struct Cell {
    float advance = 0;
    bool blank = false;
    bool startsCluster = false;
    bool mayStartLine = false;
  };

  void MeasureGlyphs();
  void FindBreaks();
  LineSpan NextLine(int begin, float maxWidth) const;
  /// The last place after `begin` and before `end` where a line may start, or `begin`.
  int LastLineStart(int begin, int end) const;
  /// Moves the last word of the line above down to a paragraph's last line that holds a single Chinese character.
  void TakeCompanyForLastWord(LineSpan& previous, LineSpan& last, float maxWidth) const;
  LineSpan Span(int begin, int end) const;

  RichText source_;
  std::vector<Cell> cells_;
  std::vector<ShapedGlyph> glyphs_;
};

/// The side of the square that an inline sprite is fitted into.
inline constexpr float kInlineSpriteEms = 1.25f;
/// How much thicker each side of a bold stroke is.
inline constexpr float kBoldEms = 0.018f;
