// The baked pictures of the glyphs that the game's texts use: records laid end to end, in a file for each typeface,
// so that the glyphs of a script that no text on screen uses are never read.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/font.h"

class GlyphFile {
 public:
  static constexpr std::string_view kFolder = "Font";
  static constexpr std::string_view kName = "glyphs";

  /// The name of the file that holds the glyphs of a typeface.
  static std::string NameOf(Typeface face);

  static std::string EncodeRecord(GlyphKey key, const GlyphImage& image);

  /// Reads up to the first damaged record.
  explicit GlyphFile(std::string bytes = {});

  std::optional<GlyphImage> Find(GlyphKey key) const;

 private:
  std::string bytes_;
  std::map<GlyphKey, size_t> offsets_;
};
