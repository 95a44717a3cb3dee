/*
 * Recolours, bends and outlines the text of labels. The colour effect edits whatever mesh it is
 * handed, the curve moves the corners of the label's own geometry once per request, and the
 * outline follows the label's font size through an event. The last two look up their label on
 * their own node, so one must sit beside them. The mesh code counts on four vertices in a row for
 * each glyph.
 */
#include "ui/text_effects.h"

#include <span>

#include "engine/text/label.h"
#include "engine/text/text_mesh.h"

REGISTER_COMPONENT(TextColorExt)
REGISTER_COMPONENT(TextLabelCurve)
REGISTER_COMPONENT(FixedOutline)
REGISTER_COMPONENT(TextLabelTrigger)

namespace {

constexpr std::size_t kQuadVertices = 4;

// An empty span gives 0 instead of a division by zero.
float ShareOf(float value, float least, float most) { return most > least ? (value - least) / (most - least) : 0; }

}  // namespace

void TextColorExt::ReadAttributes(Attributes& attributes) {
  attributes.Read("gradientColor", color);
  attributes.Read("isMid", isMid);
  attributes.Read("gradientDirection", mDirection, {"Vertical", "Horizontal"});
}

void TextColorExt::AddMiddleBands(Mesh& mesh) const {
  const auto between = [this](const Vertex& a, const Vertex& b) {
    return Vertex{(a.position + b.position) / 2.f, (a.uv + b.uv) / 2.f, color};
  };
  Mesh banded;
  for (std::size_t i = 0; i + kQuadVertices <= mesh.vertices.size(); i += kQuadVertices) {
    const Vertex* p = &mesh.vertices[i];
    const auto first = static_cast<std::uint32_t>(banded.vertices.size());
    // Four corners become six: 2 and 5 are the new points halfway along the sides p1-p2 and p0-p3.
    // Only they take the second colour, so each glyph fades towards its middle and back. The
    // indices then draw the two halves as two triangles each.
    banded.vertices.insert(banded.vertices.end(), {p[0], p[1], between(p[1], p[2]), p[2], p[3], between(p[0], p[3])});
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 5, 2, 3, 4, 2, 4, 5}) banded.indices.push_back(first + corner);
  }
  mesh = std::move(banded);
}

void TextColorExt::Shade(Mesh& mesh) const {
  if (mesh.vertices.empty()) return;
  const int axis = mDirection == Direction::Horizontal ? 0 : 1;
  const Rect bounds = mesh.Bounds();
  const Color base = mesh.vertices.front().color;
  for (Vertex& vertex : mesh.vertices) {
    vertex.color = Lerp(base, color, ShareOf(vertex.position[axis], bounds.min[axis], bounds.max[axis]));
  }
}

void TextLabelCurve::OnAwake() { m_TextComponent = GetComponent<Label>(); }

Routine TextLabelCurve::WrapText() {
  constexpr float kSlopeStep = 0.0001f;
  co_await Wait::EndOfFrame();
  m_TextComponent->MarkMeshStale();
  TextMesh& text = m_TextComponent->Geometry();
  const TextLayout& layout = m_TextComponent->Layout();
  const Rect bounds = layout.Bounds();
  for (const TextMesh::Quad& quad : text.quads) {
    const auto corners = std::span(text.parts[quad.part].mesh.vertices).subspan(quad.firstVertex, kQuadVertices);
    // The point on the baseline below the glyph's middle, about which the glyph turns.
    const Vec2 anchor{(corners[0].position.x + corners[2].position.x) / 2, layout.characters[quad.character].baseline};
    const float share = ShareOf(anchor.x, bounds.min.x, bounds.max.x);
    // With the default curve and scale, a glyph a quarter of the way along is lifted by 2.
    const float lift = VertexCurve.Evaluate(share) * CurveScale;
    const Vec2 along =
        Normalized(Vec2(kSlopeStep * bounds.Width(), VertexCurve.Evaluate(share + kSlopeStep) * CurveScale - lift));
    for (Vertex& corner : corners) {
      const Vec2 offset = corner.position - anchor;
      // Turns the corner's offset to the slope of the curve. Where the curve is flat, `along` is
      // (1, 0) and only the lift remains.
      corner.position = anchor + Vec2(0, lift) + along * offset.x + Vec2(-along.y, along.x) * offset.y;
    }
  }
}

void FixedOutline::OnStart() {
  textComp = GetComponent<Label>();
  // Called by hand for the size the label starts with; the event is joined only afterwards.
  TextComp_OnFontSizeChanged(textComp->FontSize());
  textComp->onFontSizeChanged.Add(this, &FixedOutline::TextComp_OnFontSizeChanged);
}

void FixedOutline::TextComp_OnFontSizeChanged(float fontSize) {
  constexpr float kWidestOutlinePerSize = 1.f / 6;
  constexpr float kShadowDrop = 1.5f;
  if (fontSize <= 0) return;
  // The font size cancels out below: by default the width is 0.165 * 50 / 6 = 1.375 at every size.
  const float share = standardOutline * standardFontSize / fontSize;
  TextStyle style = textComp->Style();
  style.outlineWidth = share * fontSize * kWidestOutlinePerSize;
  style.shadowOffset.y = -kShadowDrop * style.outlineWidth;
  textComp->SetStyle(style);
}
