/*
 * Splits a text into runs of one typeface, shapes each run with HarfBuzz, and draws single glyphs
 * with FreeType. Both libraries open the same file, so the glyph index that Shape returns is the
 * one that Rasterize loads. Faces are opened on first use and kept in one FontSet. Latin and
 * Chinese glyphs become distance fields, while emoji are copied as colour bitmaps.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include <hb.h>
#include <unicode/uchar.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Indexed by the value of Typeface, so the order must be the same.
constexpr std::array kFontFiles = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};
constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kJoiner = 0x200D;
/// The Chinese face has one weight; this much more stroke, in 1/64 pixel, matches the bold Latin.
constexpr FT_Pos kChineseExtraWeight = 64;

template <auto Free>
struct Deleter {
  void operator()(auto* object) const { Free(object); }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

struct Face {
  Owned<FT_FaceRec_, FT_Done_Face> pictures;
  Owned<hb_font_t, hb_font_destroy> shaper;
  float unitsPerEm = 0;
};

class FontSet {
 public:
  FontSet() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
    library_.reset(library);
    // The bsdf module makes fields from bitmaps, as RasterizeField does; fields made straight from
    // outlines have another module with its own spread.
    FT_Property_Set(library, "bsdf", "spread", &Font::kFieldSpread);
  }

  const Face& Get(Typeface typeface) {
    Face& face = faces_[static_cast<size_t>(typeface)];
    if (!face.pictures) face = Open(typeface);
    return face;
  }

 private:
  Face Open(Typeface typeface) {
    const char* file = kFontFiles[static_cast<size_t>(typeface)];
    FT_Face pictures = nullptr;
    if (FT_New_Face(library_.get(), file, 0, &pictures) != 0) {
      throw std::runtime_error(std::string("Cannot open the font ") + file);
    }
    if (typeface == Typeface::Emoji) {
      // Colour bitmaps come in fixed sizes, so the first of these is selected instead of asking
      // for a size.
      FT_Select_Size(pictures, 0);
    } else {
      FT_Set_Pixel_Sizes(pictures, 0, Font::kFieldEm);
    }
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file));
    const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
    Face face;
    face.pictures.reset(pictures);
    // The font holds its face and the face its blob by reference count, so both may be released
    // here. A new font is scaled to its units per em, which is why ShapeRun divides by them.
    face.shaper.reset(hb_font_create(tables.get()));
    face.unitsPerEm = static_cast<float>(hb_face_get_upem(tables.get()));
    return face;
  }

  // Declared before the faces and so destroyed after them: closing the library frees the faces
  // still open, which would then be freed twice.
  Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
  std::array<Face, kFontFiles.size()> faces_;
};

const Face& FaceOf(Typeface typeface) {
  static FontSet fonts;
  return fonts.Get(typeface);
}

bool Covers(Typeface typeface, char32_t code) {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(FaceOf(typeface).shaper.get(), code, &glyph);
}

bool Is(char32_t code, UProperty property) { return u_hasBinaryProperty(static_cast<UChar32>(code), property); }

Typeface ChooseFace(std::u32string_view text, size_t at, Typeface previous) {
  const char32_t code = text[at];
  const bool joined = at > 0 && text[at - 1] == kJoiner && previous == Typeface::Emoji;
  // Marks, joiners and what a joiner binds stay in the run of what they belong to, or they could
  // not be shaped together.
  if (joined || code == kJoiner || Is(code, UCHAR_GRAPHEME_EXTEND)) return previous;
  // The heart U+2764 is text by default and becomes an emoji only when the selector follows it.
  const bool selected = at + 1 < text.size() && text[at + 1] == kEmojiSelector;
  if ((selected || Is(code, UCHAR_EMOJI_PRESENTATION)) && Covers(Typeface::Emoji, code)) return Typeface::Emoji;
  // Latin comes first, so a plain digit stays Latin even if the emoji font has it too.
  for (Typeface typeface : {Typeface::Latin, Typeface::Chinese, Typeface::Emoji}) {
    if (Covers(typeface, code)) return typeface;
  }
  return Typeface::Latin;
}

void ShapeRun(std::u32string_view text, size_t begin, size_t end, Typeface typeface, std::vector<ShapedGlyph>& out) {
  // Ligatures would leave the caret no place between their letters.
  static constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                             HB_FEATURE_GLOBAL_END};
  const Face& face = FaceOf(typeface);
  const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
  // The whole text is passed with the run's place in it, so clusters count from the start of the
  // text and not of the run.
  hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(begin), static_cast<int>(end - begin));
  // Set before the guess, which fills in only what is unset, so every run goes left to right.
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(face.shaper.get(), buffer.get(), &kNoLigatures, 1);

  unsigned count = 0;
  const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
  const auto toEms = [&](hb_position_t units) { return static_cast<float>(units) / face.unitsPerEm; };
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({.key = {typeface, glyphs[i].codepoint},
                   .character = static_cast<int>(glyphs[i].cluster),
                   .advance = toEms(positions[i].x_advance),
                   .offsetX = toEms(positions[i].x_offset),
                   .offsetY = toEms(positions[i].y_offset)});
  }
}

GlyphImage CopyImage(const FT_GlyphSlotRec& slot, Typeface face) {
  const FT_Bitmap& bitmap = slot.bitmap;
  GlyphImage image{
      static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), slot.bitmap_left, slot.bitmap_top, {}};
  for (int y = 0; y < image.height; ++y) {
    // A row in memory may be longer than the picture is wide, so the pitch leads to the next one.
    const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
    image.pixels.insert(image.pixels.end(), row, row + image.width * Font::BytesPerPixel(face));
  }
  return image;
}

GlyphImage RasterizeField(FT_Face face, GlyphKey key) {
  if (FT_Load_Glyph(face, key.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
  FT_GlyphSlot slot = face->glyph;
  // A space has no outline; its empty picture tells the atlas that there is nothing to draw.
  if (slot->outline.n_points == 0) return {};
  if (key.face == Typeface::Chinese) {
    FT_Outline_Embolden(&slot->outline, kChineseExtraWeight);
    // Emboldening grows the outline to the right and up by 64 units, which is one pixel; moving it
    // back by half a pixel spreads the growth over both sides.
    FT_Outline_Translate(&slot->outline, -kChineseExtraWeight / 2, -kChineseExtraWeight / 2);
  }
  // A field made from the coverage bitmap has no seams where the strokes of an outline overlap.
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return {};
  return CopyImage(*slot, key.face);
}

GlyphImage RasterizeEmoji(FT_Face face, GlyphKey key) {
  // CopyImage takes four bytes a pixel for this typeface, so no other format may reach it.
  if (FT_Load_Glyph(face, key.index, FT_LOAD_COLOR) != 0 || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
    return {};
  return CopyImage(*face->glyph, key.face);
}

}  // namespace

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) {
  std::vector<ShapedGlyph> glyphs;
  size_t runBegin = 0;
  Typeface runFace = Typeface::Latin;
  for (size_t at = 0; at < text.size(); ++at) {
    const Typeface face = ChooseFace(text, at, runFace);
    if (face == runFace) continue;
    // The run is empty when the text does not begin in Latin. For two Latin letters and a Chinese
    // character, 0 to 2 is shaped here and 2 to 3 after the loop.
    if (at > runBegin) ShapeRun(text, runBegin, at, runFace, glyphs);
    runBegin = at;
    runFace = face;
  }
  if (runBegin < text.size()) ShapeRun(text, runBegin, text.size(), runFace, glyphs);
  return glyphs;
}

GlyphImage Font::Rasterize(GlyphKey key) {
  FT_Face face = FaceOf(key.face).pictures.get();
  return key.face == Typeface::Emoji ? RasterizeEmoji(face, key) : RasterizeField(face, key);
}
