/*
 * Keeps a graphic's mesh until its content or rectangle changes. Setters mark it stale, and
 * `CurrentMesh` rebuilds it when it is next asked for, passing it through the node's enabled
 * effects in component order.
 */
#include "engine/canvas/graphic.h"

#include "engine/scene/attributes.h"

void MeshEffect::OnEnable() {
  if (const Handle<Graphic> graphic = GetComponent<Graphic>()) graphic->MarkMeshStale();
}

// Names the class so that a derived `OnEnable` does not run here.
void MeshEffect::OnDisable() { MeshEffect::OnEnable(); }

void Graphic::SetColor(Color color) {
  if (std::exchange(color_, color) != color) MarkMeshStale();
}

void Graphic::MarkContentChanged() {
  MarkMeshStale();
  GetRect().ContentChanged();
}

Mesh& Graphic::CurrentMesh() {
  const Rect area = GetRect().LocalRect();
  if (!meshStale_ && area == meshArea_) return mesh_;
  // Cleared before building, so a mark set meanwhile survives for the next call.
  meshStale_ = false;
  meshArea_ = area;
  mesh_.Clear();
  BuildMesh(mesh_, area);
  for (const auto& component : GetNode().OwnedComponents()) {
    auto* effect = dynamic_cast<MeshEffect*>(component.get());
    if (effect && effect->Enabled()) effect->ModifyMesh(mesh_);
  }
  return mesh_;
}

void Graphic::Draw(DrawList& list, const Mat4& toWorld, Color tint) {
  const Mesh& mesh = CurrentMesh();
  if (mesh.indices.empty()) return;
  Material tinted = material;
  // Tinting a copy of the material lets fades and presses skip a rebuild.
  tinted.tint = material.tint * tint;
  list.Add(mesh, toWorld, tinted);
}

void Graphic::ReadAttributes(Attributes& attributes) {
  attributes.Read("color", color_);
  attributes.Read("grey", material.grey);
  attributes.Read("additive", material.additive);
  attributes.Read("raycast", raycastTarget);
  MarkMeshStale();
}
