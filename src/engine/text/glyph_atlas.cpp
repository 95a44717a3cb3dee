/*
 * Turns the key of a glyph into a piece of texture and its place around the pen, and keeps the
 * result. The picture comes from the baked file or else from Font::Rasterize; distance fields
 * share pages, and an emoji gets its own texture. The maps and the open page are static, and no
 * glyph is dropped from them.
 */
#include "engine/text/glyph_atlas.h"

#include <map>

#include "engine/assets/assets.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_file.h"

namespace {

constexpr int kPageSize = 1024;
/// Keeps filtering from reading the next glyph.
constexpr int kGap = 1;

/// Lays distance fields in rows, and starts another page when one is full.
class FieldPages {
 public:
  AtlasGlyph Add(const GlyphImage& image) {
    // A field 30 wide at x 1000 does not fit into 1024 and begins the next row, below the tallest
    // field of this one.
    if (x_ + image.width > kPageSize) {
      x_ = 0;
      y_ = nextRow_;
    }
    if (!page_ || y_ + image.height > kPageSize) {
      // The full page lives on through the glyphs that refer to it.
      page_ = Texture::SingleChannel(kPageSize, kPageSize);
      x_ = y_ = nextRow_ = 0;
    }
    page_->Write(x_, y_, image.width, image.height, image.pixels);
    const AtlasGlyph glyph{page_, page_->UvOf(x_, y_, image.width, image.height)};
    x_ += image.width + kGap;
    nextRow_ = std::max(nextRow_, y_ + image.height + kGap);
    return glyph;
  }

 private:
  Ref<Texture> page_;
  int x_ = 0;
  int y_ = 0;
  int nextRow_ = 0;
};

/// Emoji are few, so each is a texture of its own.
AtlasGlyph AddEmoji(const GlyphImage& image) {
  Bitmap bitmap(image.width, image.height);
  const uint8_t* bgra = image.pixels.data();
  for (Bitmap::Pixel& pixel : bitmap.pixels) {
    const auto straight = [&](int channel) {
      // Undoes the premultiplication: 64 at an alpha of 128 becomes 127. The 1 avoids a division
      // by zero where alpha is 0.
      return static_cast<uint8_t>(bgra[channel] * 255 / std::max<int>(bgra[3], 1));
    };
    pixel = {straight(2), straight(1), straight(0), bgra[3]};
    bgra += Font::BytesPerPixel(Typeface::Emoji);
  }
  const Ref<Texture> texture = Texture::FromBitmap(std::move(bitmap));
  return {texture, texture->UvOf(0, 0, image.width, image.height)};
}

/// Read when the first glyph of its typeface is wanted.
const GlyphFile& BakedGlyphs(Typeface face) {
  static std::map<Typeface, GlyphFile> files;
  if (const auto found = files.find(face); found != files.end()) return found->second;
  const std::string name = GlyphFile::NameOf(face);
  if (!Assets::Exists(name, GlyphFile::kFolder)) return files[face];
  return files[face] = GlyphFile(Assets::Read(name, GlyphFile::kFolder).value_or(""));
}

AtlasGlyph Add(GlyphKey key) {
  static FieldPages pages;
  std::optional<GlyphImage> image = BakedGlyphs(key.face).Find(key);
  if (!image) image = Font::Rasterize(key);
  if (image->pixels.empty()) return {};

  const bool emoji = key.face == Typeface::Emoji;
  AtlasGlyph glyph = emoji ? AddEmoji(*image) : pages.Add(*image);
  const float em = emoji ? Font::kEmojiEm : Font::kFieldEm;
  // `top` counts up from the pen: with top 40 and height 52 the lower edge is at -12, which is
  // -0.25 em in a field.
  glyph.area =
      Rect::FromSize(Vec2(image->left, image->top - image->height) / em, Vec2(image->width, image->height) / em);
  return glyph;
}

}  // namespace

const AtlasGlyph& GlyphAtlas::Get(GlyphKey key) {
  static std::map<GlyphKey, AtlasGlyph> glyphs;
  const auto found = glyphs.find(key);
  // A map does not move its entries, so the reference stays valid as other glyphs are added.
  return found != glyphs.end() ? found->second : glyphs[key] = Add(key);
}
