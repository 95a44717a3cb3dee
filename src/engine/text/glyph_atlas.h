// The textures that hold every glyph drawn so far.
#pragma once

#include "base/geometry.h"
#include "base/ref.h"
#include "engine/text/font.h"

class Texture;

struct AtlasGlyph {
  /// Empty for a glyph that draws nothing.
  Ref<Texture> texture;
  Rect uv{};
  /// Around the pen, in ems.
  Rect area{};
};

namespace GlyphAtlas {

/// On first use the picture is taken from the baked glyphs, or made on the spot.
const AtlasGlyph& Get(GlyphKey key);

}  // namespace GlyphAtlas
