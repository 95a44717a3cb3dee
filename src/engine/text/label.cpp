/*
 * Draws a label's text with its material's tint and alpha, and adds selection, underlines and
 * caret while edit marks are set. The text base owns the mesh, and the mesh effects on the node
 * reshape it when it is built, not at each draw.
 */
#include "engine/text/label.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/scene/attributes.h"
#include "engine/text/text_mesh.h"

REGISTER_COMPONENT(Label)

namespace {

constexpr Color kSelectionColor = Color::FromHex(0x5AB4F5).WithAlpha(0.45f);
/// Lets a caret at the very edge show whole.
constexpr float kClipMargin = 2;

}  // namespace

TextMesh& Label::Geometry() {
  // The graphic's own mesh stays empty: rebuilding it is how the text learns that a mesh effect has changed.
  CurrentMesh();
  // Has to follow CurrentMesh, whose rebuild runs BuildMesh and discards the text mesh; a
  // reference taken before it could dangle.
  return TextElement::Geometry();
}

void Label::OnGeometryBuilt(TextMesh& geometry) {
  // Effects run in the order of the node's components, each on the result of the one before.
  for (const auto& component : GetNode().OwnedComponents()) {
    auto* effect = dynamic_cast<MeshEffect*>(component.get());
    if (!effect || !effect->Enabled()) continue;
    for (TextMesh::Part& part : geometry.parts) {
      if (part.kind != TextMesh::Kind::Pictures) effect->ModifyMesh(part.mesh);
    }
  }
}

void Label::Draw(DrawList& list, const Mat4& toWorld, Color tint) {
  Material base = material;
  base.tint = material.tint * tint;
  base.tint.a *= Alpha();
  if (editMarks_) {
    DrawEdited(list, toWorld, base);
  } else {
    DrawText(list, toWorld, base);
  }
}

void Label::DrawEdited(DrawList& list, const Mat4& toWorld, const Material& base) {
  Mesh marks;
  for (const Rect& area : editMarks_->selection) marks.AddQuad(area, {}, kSelectionColor);
  for (const Rect& area : editMarks_->underlines) marks.AddQuad(area, {}, GetColor());
  if (editMarks_->caret) marks.AddQuad(*editMarks_->caret, {}, GetColor());

  const Rect box = TextBox();
  const Mat4 scrolled = glm::translate(toWorld, Vec3(editMarks_->scroll, 0));
  // The clip uses the unscrolled transform, so the box stays put while text and marks move inside
  // it.
  list.PushClip(Parallelogram::Of({box.min - kClipMargin, box.max + kClipMargin}, toWorld).Bounds());
  // Marks are added first, so the text is drawn over the selection.
  if (!marks.indices.empty()) list.Add(marks, scrolled, base);
  DrawText(list, scrolled, base);
  list.PopClip();
}

void Label::ReadAttributes(Attributes& attributes) {
  Graphic::ReadAttributes(attributes);
  ReadTextAttributes(attributes);
}

void Label::OnEnable() {
  Graphic::OnEnable();
  // RefreshAll passes over components that are not running, so a text from a source may be
  // outdated by now.
  CheckAndRefresh();
}
