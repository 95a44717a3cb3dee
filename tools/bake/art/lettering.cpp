/*
 * Renders a line of text or an emoji from an installed font into a picture cut to its paint.
 * HarfBuzz first turns the text into glyph numbers, FreeType then renders them one by one, and a
 * pen lays them along a common baseline. Both libraries open the same font file, because a glyph
 * number only has meaning within its own font.
 */
#include "bake/art/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>

#include "bake/source.h"

namespace bake {
namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kTextFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr int kTextPixels = 160;
/// Room for the tallest and the widest glyph of either font.
constexpr int kCell = 240;
constexpr int kBaseline = 180;
constexpr int kSubpixels = 64;

// The release function is part of the type: the constant converts to that function when the
// pointer calls its deleter.
template <class T, auto Release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

/// The glyphs of a text; a sequence of code points may join into one.
std::vector<unsigned> Shape(const char* fontFile, std::string_view text) {
  const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(fontFile));
  const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
  const Owned<hb_font_t, hb_font_destroy> font(hb_font_create(face.get()));
  const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), text.data(), std::ssize(text), 0, -1);
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
  // Leftover invisible code points, such as variation selectors, are dropped rather than returned
  // as glyphs.
  hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
  hb_shape(font.get(), buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  std::vector<unsigned> glyphs;
  for (unsigned i = 0; i < count; ++i) glyphs.push_back(infos[i].codepoint);
  return glyphs;
}

Picture GlyphPicture(const FT_Bitmap& glyph) {
  Bitmap bitmap(glyph.width, glyph.rows);
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows are `pitch` bytes apart, which can be more than the width needs.
    const unsigned char* row = glyph.buffer + y * glyph.pitch;
    for (int x = 0; x < bitmap.width; ++x) {
      if (glyph.pixel_mode != FT_PIXEL_MODE_BGRA) {
        bitmap.At(x, y) = {255, 255, 255, row[x]};
      } else if (const unsigned char* bgra = row + 4 * x; bgra[3] > 0) {
        // FreeType's colour glyphs are premultiplied and a Bitmap is not: 64 at alpha 128 becomes
        // 127. Alpha 0 is skipped above, as it would divide by zero.
        const auto straight = [&](int channel) { return static_cast<std::uint8_t>(bgra[channel] * 255 / bgra[3]); };
        bitmap.At(x, y) = {straight(2), straight(1), straight(0), bgra[3]};
      }
    }
  }
  return Picture(bitmap);
}

std::optional<Picture> Letter(const char* fontFile, std::string_view text) {
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  // Releasing the library also releases the face opened from it, so the face has no owner of its
  // own.
  const Owned<FT_LibraryRec_, FT_Done_FreeType> owner(library);
  FT_Face face = nullptr;
  if (FT_New_Face(library, fontFile, 0, &face) != 0) throw Error({fontFile}, "the font is not installed");
  FT_HAS_FIXED_SIZES(face) ? FT_Select_Size(face, 0) : FT_Set_Pixel_Sizes(face, 0, kTextPixels);

  const std::vector<unsigned> glyphs = Shape(fontFile, text);
  // One cell per glyph and half a cell free at either end: three glyphs give 960 pixels, with the
  // pen starting at 120.
  Picture line(glm::ivec2(kCell * (glyphs.size() + 1), kCell));
  long pen = kCell / 2;
  for (const unsigned glyph : glyphs) {
    // Glyph 0 stands for a character that the font lacks; a single one rejects the whole text.
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    // `bitmap_top` counts upwards from the baseline while rows count downwards, so a glyph 120
    // high starts at row 60.
    line.Draw(GlyphPicture(slot->bitmap),
              glm::mat3(1, 0, 0, 0, 1, 0, pen + slot->bitmap_left, kBaseline - slot->bitmap_top, 1));
    // Advances come in 64ths of a pixel: 6400 moves the pen by 100.
    pen += slot->advance.x / kSubpixels;
  }
  return line.Trimmed();
}

}  // namespace

std::optional<Picture> EmojiPicture(std::string_view emoji) { return Letter(kEmojiFont, emoji); }

std::optional<Picture> TextPicture(std::string_view text) { return Letter(kTextFont, text); }

}  // namespace bake
