// The triangles of a laid-out text, and how they are drawn with shadow and outline.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/text/text_layout.h"

struct TextMesh {
  enum class Kind { Letters, BoldLetters, Pictures };

  /// What shares a texture and a look: four vertices for each glyph, sprite or piece of underline.
  struct Part {
    Ref<Texture> texture;
    Kind kind = Kind::Letters;
    Mesh mesh;
  };

  /// Where to find the four vertices of something that a character draws.
  struct Quad {
    int character = 0;
    int part = 0;
    int firstVertex = 0;
  };

  std::vector<Part> parts;
  std::vector<Quad> quads;

  /// `color` is for the characters that have none of their own.
  static TextMesh Build(const ShapedText& text, const TextLayout& layout, Color color);

  /// `base` brings the tint, and whatever else applies to the text as a whole.
  void Draw(DrawList& list, const Mat4& toWorld, const TextStyle& style, float shrinkage, const Material& base) const;
};
