/*
 * Breaks a shaped text into lines at a trial font size, steps that size down until the block fits,
 * and then gives the lines and characters their places in the box. Widths and advances come in ems
 * and are multiplied by the font size, so a new size needs new line breaks but no new shaping. The
 * queries on a finished layout only read those places, and they rely on `lines` having at least
 * one entry.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kLineEms = Font::kAscent + Font::kDescent;
/// The line box is taller than its letters, so this much of it may stick out of the box unseen.
constexpr float kSpareHeightEms = 0.25f;
// A width divided by the font size and multiplied back may come out a hair above the room it was
// broken for.
constexpr float kOverflowToleranceEms = 0.01f;
/// Text shrinks to this share of its size when its style names no smallest size.
constexpr float kDefaultShrinkLimit = 0.55f;
constexpr float kShrinkStep = 0.03f;

/// Lines at one font size.
struct Block {
  float fontSize = 0;
  std::vector<LineSpan> lines;
  Vec2 size{0, 0};
};

Block MakeBlock(const ShapedText& text, const TextStyle& style, float fontSize, float maxWidth) {
  const bool wraps = style.wrap && maxWidth > 0;
  Block block{.fontSize = fontSize,
              .lines = text.BreakLines(wraps ? maxWidth / fontSize : std::numeric_limits<float>::infinity())};
  for (const LineSpan& line : block.lines) {
    block.size.x = std::max(block.size.x, line.width * fontSize);
    // Spacing only separates lines, so the last one counts without it: two lines of scale 1 at
    // size 20 and spacing 1.5 add up to 50 * kLineEms.
    block.size.y += kLineEms * line.scale * fontSize * (&line == &block.lines.back() ? 1 : style.lineSpacing);
  }
  return block;
}

bool Overflows(const Block& block, Vec2 room) {
  const bool tooWide = room.x > 0 && block.size.x > room.x + kOverflowToleranceEms * block.fontSize;
  const bool tooHigh = room.y > 0 && block.size.y > room.y + kSpareHeightEms * block.fontSize;
  return tooWide || tooHigh;
}

Block FitBlock(const ShapedText& text, const TextStyle& style, Vec2 room) {
  Block block = MakeBlock(text, style, style.size, room.x);
  if (!style.shrink) return block;
  const float smallest = style.minSize > 0 ? style.minSize : style.size * kDefaultShrinkLimit;
  // Each step takes 3% of the full size, and the clamp makes the last try exactly `smallest`,
  // which ends the loop even if the text still overflows. Size 100 without a `minSize` tries 100,
  // 97, 94 and so on down to 55.
  while (block.fontSize > smallest &&
         (Overflows(block, room) || std::ranges::any_of(block.lines, &LineSpan::splitsWord))) {
    block = MakeBlock(text, style, std::max(smallest, block.fontSize - style.size * kShrinkStep), room.x);
  }
  return block;
}

/// The share of the spare room that lies before the text.
float Share(auto alignment) { return static_cast<float>(alignment) / 2; }

}  // namespace

TextLayout LayOutText(const ShapedText& text, const TextStyle& style, const Rect& box) {
  const Vec2 room = box.Size();
  Block block = FitBlock(text, style, room);
  TextLayout layout{.fontSize = block.fontSize, .overflows = Overflows(block, room), .characters = {}, .lines = {}};
  // Without lines the block's height is 0; one line's height lets vertical alignment place the
  // caret as it would a single line of text.
  if (block.lines.empty()) {
    block.lines.emplace_back();
    block.size.y = kLineEms * block.fontSize;
  }

  // Room 100, height 40 and Middle put the top 30 below the box's upper edge. For a block higher
  // than the box the difference is negative, and Middle lets it stick out equally at both ends.
  float top = box.max.y - (room.y - block.size.y) * Share(style.verticalAlign);
  for (const LineSpan& line : block.lines) {
    const float em = line.scale * block.fontSize;
    const int lineIndex = static_cast<int>(layout.lines.size());
    float pen = box.min.x + (room.x - line.width * block.fontSize) * Share(style.align);
    layout.lines.push_back({line.begin, line.end, pen, pen + line.width * block.fontSize, top, top - kLineEms * em});
    // `CharacterAt` uses these same indexes on `characters`, so the lines must cover the text in
    // order and without gaps.
    for (int i = line.begin; i < line.end; ++i) {
      const float right = pen + text.Advance(i) * block.fontSize;
      layout.characters.push_back({pen, right, top - Font::kAscent * em, lineIndex});
      pen = right;
    }
    top -= kLineEms * em * style.lineSpacing;
  }
  return layout;
}

Vec2 MeasureText(const ShapedText& text, const TextStyle& style, float maxWidth) {
  return MakeBlock(text, style, style.size, maxWidth).size;
}

Rect TextLayout::Bounds() const {
  return {{std::ranges::min(lines, {}, &PlacedLine::left).left, lines.back().bottom},
          {std::ranges::max(lines, {}, &PlacedLine::right).right, lines.front().top}};
}

std::optional<int> TextLayout::CharacterAt(Vec2 point) const {
  for (const PlacedLine& line : lines) {
    if (point.y > line.top || point.y < line.bottom) continue;
    for (int i = line.begin; i < line.end; ++i) {
      // The right edge is left out, so a border shared by two characters belongs to the second.
      if (point.x >= characters[i].left && point.x < characters[i].right) return i;
    }
  }
  return std::nullopt;
}

int TextLayout::CaretLine(int index) const {
  return index < std::ssize(characters) ? characters[index].line : static_cast<int>(lines.size()) - 1;
}

float TextLayout::CaretX(int index) const {
  if (index < std::ssize(characters)) return characters[index].left;
  // An empty last line has no character to ask, and the last one in `characters` would belong to a
  // line above.
  return lines.back().begin == lines.back().end ? lines.back().left : characters.back().right;
}

int TextLayout::CaretAt(Vec2 point) const {
  // The search leaves out the last line, so a point below the text falls to that one.
  const auto line =
      std::find_if(lines.begin(), lines.end() - 1, [&](const PlacedLine& each) { return point.y >= each.bottom; });
  // The index that ends a line belongs to the next one.
  const int last = line + 1 == lines.end() ? line->end : line->end - 1;
  // Passes each character whose middle lies left of the point: with characters at 0 to 10 and 10
  // to 20, x = 12 gives index 1.
  int index = line->begin;
  while (index < last && point.x > (characters[index].left + characters[index].right) / 2) ++index;
  return index;
}
