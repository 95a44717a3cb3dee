// The game's three typefaces, used as one: Latin, then Chinese, then colour emoji.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

enum class Typeface : uint8_t { Latin, Chinese, Emoji };

struct GlyphKey {
  Typeface face = Typeface::Latin;
  uint32_t index = 0;

  auto operator<=>(const GlyphKey&) const = default;
};

/// One glyph of a shaped text. Lengths are in ems.
struct ShapedGlyph {
  GlyphKey key;
  /// The first character that the glyph stands for.
  int character = 0;
  float advance = 0;
  float offsetX = 0;
  float offsetY = 0;
};

/// The picture of a glyph, top row first: one byte of distance a pixel, or premultiplied BGRA for an emoji.
struct GlyphImage {
  int width = 0;
  int height = 0;
  /// From the pen to the picture's top left corner, in pixels, y up.
  int left = 0;
  int top = 0;
  std::vector<uint8_t> pixels;
};

namespace Font {

/// Pixels to the em in a distance field, and how many of them the field reaches beyond the edge.
inline constexpr int kFieldEm = 48;
inline constexpr int kFieldSpread = 10;
/// Pixels to the em in an emoji's picture.
inline constexpr float kEmojiEm = 109;

/// Every typeface shares one line box, in ems, which centres capitals and Chinese characters alike.
inline constexpr float kAscent = 0.96f;
inline constexpr float kDescent = 0.26f;

constexpr int BytesPerPixel(Typeface face) { return face == Typeface::Emoji ? 4 : 1; }

/// Picks a typeface for each character and shapes the runs. Throws when a font is not installed.
std::vector<ShapedGlyph> Shape(std::u32string_view text);

/// Takes milliseconds: draw through `GlyphAtlas`, which keeps the result.
GlyphImage Rasterize(GlyphKey key);

}  // namespace Font
