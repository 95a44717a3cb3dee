// Makes the glyphs of the game's texts ahead of time, so that opening a screen never waits for them.
#include <fmt/format.h>

#include <map>
#include <set>

#include "bake/steps.h"
#include "base/utf8.h"
#include "engine/text/glyph_file.h"

namespace bake {
namespace {

/// Part of the cache key: raise it when `Font::Rasterize` is to give other pictures.
constexpr int kGlyphVersion = 2;

}  // namespace

void BakeGlyphs(Context& context) {
  std::set<char32_t> characters;
  for (char32_t ascii = U'!'; ascii <= U'~'; ++ascii) characters.insert(ascii);
  for (const Path& file : context.Files("texts", ".tsv")) {
    for (char32_t character : Utf8::Decode(ReadFile(file))) characters.insert(character);
  }

  std::map<Typeface, std::string> records;
  for (const ShapedGlyph& glyph : Font::Shape(std::u32string(characters.begin(), characters.end()))) {
    const std::string key =
        fmt::format("glyph {} {} {}", kGlyphVersion, fmt::underlying(glyph.key.face), glyph.key.index);
    records[glyph.key.face] +=
        context.Cached(key, [&] { return GlyphFile::EncodeRecord(glyph.key, Font::Rasterize(glyph.key)); });
  }
  for (const auto& [face, bytes] : records) {
    context.WriteAsset(GlyphFile::kFolder, fmt::format("{}.bin", GlyphFile::NameOf(face)), bytes);
  }
}

}  // namespace bake
