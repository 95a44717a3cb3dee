#include "engine/text/text_mesh.h"

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/text/glyph_atlas.h"

namespace {

// In ems, from the baseline.
constexpr float kUnderlineTop = -0.1f;
constexpr float kUnderlineBottom = -0.17f;
constexpr float kLineMiddle = (Font::kAscent - Font::kDescent) / 2;

/// A link without a colour of its own takes the theme's accent and an underline, so that it reads as a link.
constexpr Color kLinkColor = Color::FromHex(0x1f7ad0);

constexpr float kItalicSlant = 0.2f;
/// A dark outline eats into a light face, which grows by this much to make up for it.
constexpr float kOutlinedFaceEms = 0.008f;
constexpr float kFieldPerEm = 0.5f * Font::kFieldEm / Font::kFieldSpread;
/// An edge at the very end of the field would show the glyph's rectangle.
constexpr float kOutermostEdge = 0.1f;

class Builder {
 public:
  Builder(const ShapedText& text, const TextLayout& layout, Color color)
      : text_(text), layout_(layout), color_(color) {}

  TextMesh Build() && {
    for (const ShapedGlyph& glyph : text_.Glyphs()) AddGlyph(glyph);
    for (int i = 0; i < text_.Length(); ++i) {
      if (StyleOf(i).sprite >= 0) AddSprite(i);
      if (StyleOf(i).underline || IsPlainLink(i)) AddUnderline(i);
    }
    return std::move(result_);
  }

 private:
  const CharacterStyle& StyleOf(int character) const { return text_.Source().styles[character]; }
  bool IsPlainLink(int character) const { return StyleOf(character).link >= 0 && !StyleOf(character).color; }
  Color ColorOf(int character) const {
    return StyleOf(character).color.value_or(IsPlainLink(character) ? kLinkColor.WithAlpha(color_.a) : color_);
  }

  void AddGlyph(const ShapedGlyph& glyph) {
    const AtlasGlyph& picture = GlyphAtlas::Get(glyph.key);
    if (!picture.texture) return;
    const bool bold = StyleOf(glyph.character).bold;
    const Vec2 offset{glyph.offsetX + (bold ? kBoldEms : 0), glyph.offsetY};
    const Rect area{picture.area.min + offset, picture.area.max + offset};
    if (glyph.key.face == Typeface::Emoji) {
      AddQuad(glyph.character, picture.texture, TextMesh::Kind::Pictures, area, picture.uv, Colors::kWhite);
    } else {
      const TextMesh::Kind kind = bold ? TextMesh::Kind::BoldLetters : TextMesh::Kind::Letters;
      AddQuad(glyph.character, picture.texture, kind, area, picture.uv, ColorOf(glyph.character));
    }
  }

  void AddSprite(int character) {
    // Not an error: the name may come from another player's chat line.
    const Ref<Sprite> sprite = Assets::FindSprite(text_.Source().sprites[StyleOf(character).sprite]);
    if (!sprite) return;
    const Vec2 size = sprite->size * kInlineSpriteEms / std::max(sprite->size.x, sprite->size.y);
    const Rect area = Rect::Around({kInlineSpriteEms / 2, kLineMiddle}, size);
    AddQuad(character, sprite->texture, TextMesh::Kind::Pictures, area, sprite->uv, Colors::kWhite);
  }

  void AddUnderline(int character) {
    const Rect area{{0, kUnderlineBottom}, {text_.Advance(character) / StyleOf(character).scale, kUnderlineTop}};
    AddQuad(character, {}, TextMesh::Kind::Pictures, area, {{0, 0}, {1, 1}}, ColorOf(character));
  }

  /// `area` is in ems around the character's pen.
  void AddQuad(int character, const Ref<Texture>& texture, TextMesh::Kind kind, const Rect& area, const Rect& uv,
               Color color) {
    const int part = PartFor(texture, kind);
    Mesh& mesh = result_.parts[part].mesh;
    const size_t first = mesh.vertices.size();
    result_.quads.push_back({character, part, static_cast<int>(first)});
    mesh.AddQuad(area, uv, color);

    const PlacedCharacter& place = layout_.characters[character];
    const float em = layout_.fontSize * StyleOf(character).scale;
    const float slant = StyleOf(character).italic && kind != TextMesh::Kind::Pictures ? kItalicSlant : 0;
    for (Vertex& vertex : std::span(mesh.vertices).subspan(first)) {
      vertex.position.x += (vertex.position.y - kLineMiddle) * slant;
      vertex.position = Vec2{place.left, place.baseline} + vertex.position * em;
    }
  }

  int PartFor(const Ref<Texture>& texture, TextMesh::Kind kind) {
    for (int i = 0; i < std::ssize(result_.parts); ++i) {
      if (result_.parts[i].texture == texture && result_.parts[i].kind == kind) return i;
    }
    result_.parts.push_back({texture, kind, {}});
    return static_cast<int>(result_.parts.size()) - 1;
  }

  const ShapedText& text_;
  const TextLayout& layout_;
  Color color_;
  TextMesh result_;
};

/// `growth` thickens the letters by that many ems on each side.
Material MaterialOf(const TextMesh::Part& part, Material material, float growth) {
  if (part.kind == TextMesh::Kind::BoldLetters) growth += kBoldEms;
  material.texture = part.texture;
  material.distanceField = part.kind != TextMesh::Kind::Pictures;
  material.edge = std::max(kOutermostEdge, 0.5f - growth * kFieldPerEm);
  return material;
}

/// All letters in one colour. As a pass of its own, no letter's outline covers its neighbour's face.
void DrawSilhouette(const TextMesh& text, DrawList& list, const Mat4& toWorld, const Material& base, Color color,
                    float growth) {
  static Mesh silhouette;
  for (const TextMesh::Part& part : text.parts) {
    if (part.kind == TextMesh::Kind::Pictures) continue;
    silhouette = part.mesh;
    for (Vertex& vertex : silhouette.vertices) vertex.color = color.WithAlpha(color.a * vertex.color.a);
    list.Add(silhouette, toWorld, MaterialOf(part, base, growth));
  }
}

}  // namespace

TextMesh TextMesh::Build(const ShapedText& text, const TextLayout& layout, Color color) {
  return Builder(text, layout, color).Build();
}

void TextMesh::Draw(DrawList& list, const Mat4& toWorld, const TextStyle& style, float shrinkage,
                    const Material& base) const {
  const float outline = style.outlineWidth / style.size;
  // What lies under a fading face shows through it, so it fades sooner.
  Material under = base;
  under.tint.a *= base.tint.a;
  if (style.shadowColor.a > 0) {
    DrawSilhouette(*this, list, glm::translate(toWorld, Vec3(style.shadowOffset * shrinkage, 0)), under,
                   style.shadowColor, outline);
  }
  if (outline > 0) DrawSilhouette(*this, list, toWorld, under, style.outlineColor, outline);
  for (const Part& part : parts)
    list.Add(part.mesh, toWorld, MaterialOf(part, base, outline > 0 ? kOutlinedFaceEms : 0));
}
