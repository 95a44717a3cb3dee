/*
 * Draws a text in the scene by laying it out in design pixels and scaling the result down through
 * the node's matrix. The world size is multiplied by `kPixelsPerUnit` on its way into the layout,
 * and measures are divided by it on their way out.
 */
#include "engine/text/world_label.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/attributes.h"
#include "engine/text/text_layout.h"

REGISTER_COMPONENT(WorldLabel)

float WorldLabel::PreferredWidth() const { return Measure(0).x / kPixelsPerUnit; }

float WorldLabel::PreferredHeight() const { return Measure(TextBox().Width()).y / kPixelsPerUnit; }

// Size 2 by 1 with pivot 0.5 gives a box from -100, -50 to 100, 50, so the pivot lies on the
// node's origin.
Rect WorldLabel::TextBox() const { return Rect::FromSize(-pivot_ * size_ * kPixelsPerUnit, size_ * kPixelsPerUnit); }

Mat4 WorldLabel::PixelsToWorld() const { return glm::scale(GetNode().WorldMatrix(), Vec3(1 / kPixelsPerUnit)); }

Rect WorldLabel::WorldBounds() {
  const Rect letters = Layout().Bounds();
  // Room for outline and shadow.
  const Rect area{letters.min - FontSize(), letters.max + FontSize()};
  return Parallelogram::Of(area, PixelsToWorld()).Bounds();
}

void WorldLabel::Draw(DrawList& list) {
  Material material;
  material.tint.a = color_.a;
  DrawText(list, PixelsToWorld(), material);
}

void WorldLabel::ReadAttributes(Attributes& attributes) {
  Renderer::ReadAttributes(attributes);
  attributes.Read("color", color_);
  attributes.Read("size", size_);
  attributes.Read("pivot", pivot_);
  ReadTextAttributes(attributes);
}

void WorldLabel::OnEnable() {
  Renderer::OnEnable();
  CheckAndRefresh();
}
