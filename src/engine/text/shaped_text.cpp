/*
 * Shapes a text once into one cell per character, holding its advance, blankness and break flags,
 * and then breaks lines by adding up cells, so another width needs no new shaping. Glyphs that
 * draw something are kept in a separate list. Lines are filled greedily from the start, and a
 * second pass then looks at the last line of each paragraph.
 */
#include "engine/text/shaped_text.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "engine/text/text_breaks.h"

namespace {

/// Lets a text fit a box of exactly its preferred width, whatever the rounding on the way.
constexpr float kWidthTolerance = 0.002f;
constexpr float kTabEms = 1.2f;

bool IsControl(char32_t code) { return u_charType(static_cast<UChar32>(code)) == U_CONTROL_CHAR; }

}  // namespace

// The size of cells_ is read from source_ after the move, which works because source_ is declared
// first.
ShapedText::ShapedText(RichText text) : source_(std::move(text)), cells_(source_.characters.size()) {
  if (cells_.empty()) return;
  MeasureGlyphs();
  FindBreaks();
}

void ShapedText::MeasureGlyphs() {
  for (const ShapedGlyph& glyph : Font::Shape(source_.characters)) {
    const char32_t code = source_.characters[glyph.character];
    const CharacterStyle& style = source_.styles[glyph.character];
    Cell& cell = cells_[glyph.character];
    cell.blank = IsControl(code) || u_isUWhiteSpace(static_cast<UChar32>(code));

    if (style.sprite >= 0) {
      // Set rather than added, so the width of the placeholder's own glyph does not count, and
      // that glyph is not kept.
      cell.advance = kInlineSpriteEms * style.scale;
    } else if (IsControl(code)) {
      cell.advance = code == U'\t' ? kTabEms * style.scale : 0;
    } else {
      // Several glyphs of one character are placed from that character's pen.
      if (!cell.blank) glyphs_.emplace_back(glyph).offsetX += cell.advance / style.scale;
      // Bold widens both sides, hence twice: a glyph of 0.5 at scale 2 advances (0.5 + 0.036) * 2
      // = 1.072.
      cell.advance += (glyph.advance + (style.bold ? 2 * kBoldEms : 0)) * style.scale;
    }
  }
}

void ShapedText::FindBreaks() {
  const std::vector<bool> lines = TextBreaks::LineStarts(source_.characters);
  const std::vector<bool> clusters = TextBreaks::ClusterStarts(source_.characters);
  for (size_t i = 0; i < cells_.size(); ++i) {
    cells_[i].mayStartLine = lines[i];
    cells_[i].startsCluster = clusters[i];
  }
}

std::vector<LineSpan> ShapedText::BreakLines(float maxWidth) const {
  std::vector<LineSpan> lines;
  for (int begin = 0; begin < Length(); begin = lines.back().end) lines.push_back(NextLine(begin, maxWidth));
  for (size_t i = 1; i < lines.size(); ++i) {
    const bool endsParagraph = i + 1 == lines.size() || source_.characters[lines[i].end - 1] == U'\n';
    if (endsParagraph) TakeCompanyForLastWord(lines[i - 1], lines[i], maxWidth);
  }
  // NextLine never returns an empty line, so the one after a final break is added here: "a\n"
  // gives the spans 0 to 2 and 2 to 2.
  if (source_.characters.ends_with(U'\n')) lines.push_back(Span(Length(), Length()));
  return lines;
}

int ShapedText::LastLineStart(int begin, int end) const {
  for (int i = end - 1; i > begin; --i) {
    if (cells_[i].mayStartLine) return i;
  }
  return begin;
}

void ShapedText::TakeCompanyForLastWord(LineSpan& previous, LineSpan& last, float maxWidth) const {
  // A reader stumbles on a word left alone under a full line, and on a Chinese character, before which a text may
  // break anywhere, all the more.
  const bool wrapped = source_.characters[previous.end - 1] != U'\n' && !previous.splitsWord;
  // Another possible line start inside the last line means that it already has company.
  if (!wrapped || LastLineStart(last.begin, last.end) != last.begin) return;
  const int moved = LastLineStart(previous.begin, previous.end);
  // The line above keeps two words or characters at least, or it would be the one left alone.
  if (moved == previous.begin || LastLineStart(previous.begin, moved) == previous.begin) return;
  // With "one two three " above "four", the result is "one two " and "three four", if that fits.
  // "two three " above "four" stays, since "two" would be left alone.
  const LineSpan joined = Span(moved, last.end);
  if (joined.width > maxWidth + kWidthTolerance) return;
  previous = Span(previous.begin, moved);
  last = joined;
}

// Returns the longest line that fits, and takes at least one character, without which BreakLines
// would not end. A first cluster wider than the line is kept whole and sticks out.
LineSpan ShapedText::NextLine(int begin, float maxWidth) const {
  int lastWord = begin;
  int lastCluster = begin;
  float width = 0;
  for (int i = begin; i < Length(); ++i) {
    const Cell& cell = cells_[i];
    if (source_.characters[i] == U'\n') return Span(begin, i + 1);
    // Noted before the width is tested, so the character that overflows can itself begin the next
    // line.
    if (cell.mayStartLine) lastWord = i;
    if (cell.startsCluster) lastCluster = i;
    width += cell.advance;
    // Blanks never force a break; they hang over the edge and belong to the line they follow.
    if (cell.blank || width <= maxWidth + kWidthTolerance) continue;

    if (lastWord > begin) return Span(begin, lastWord);
    if (lastCluster > begin) {
      LineSpan line = Span(begin, lastCluster);
      line.splitsWord = true;
      return line;
    }
  }
  return Span(begin, Length());
}

LineSpan ShapedText::Span(int begin, int end) const {
  // An empty line gets scale 1 to keep a normal height. Others start at 0, so that a line of only
  // small characters reports their small scale.
  LineSpan line{.begin = begin, .end = end, .scale = begin == end ? 1.0f : 0.0f};
  float pen = 0;
  for (int i = begin; i < end; ++i) {
    pen += cells_[i].advance;
    // Blanks move the pen, but the width follows only at the next visible character, which leaves
    // out those at the end.
    if (!cells_[i].blank) line.width = pen;
    line.scale = std::max(line.scale, source_.styles[i].scale);
  }
  return line;
}
