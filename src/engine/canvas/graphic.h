// The base of everything that a canvas draws and that a pointer can hit.
#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/render/draw_list.h"

/// Rewrites the mesh of the graphic on its node after each rebuild.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(Mesh& mesh) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Drawn in tree order, parents first. Attributes: `color`, `grey`, `additive`, `raycast`.
class Graphic : public Widget, public Measurable {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
  void SetGrey(bool grey) { material.grey = grey; }

  /// Whether its rectangle catches pointers.
  bool raycastTarget = true;
  Material material;

  /// Built anew if the rectangle or anything else has changed, with the mesh effects applied.
  Mesh& CurrentMesh();
  void MarkMeshStale() { meshStale_ = true; }

  /// `tint` is what the groups and buttons above multiply it by. The default draws `CurrentMesh` with `material`.
  virtual void Draw(DrawList& list, const Mat4& toWorld, Color tint);
  void ReadAttributes(Attributes& attributes) override;

 protected:
  /// Fills an empty mesh for the rectangle `area`, with `GetColor` in its vertices.
  virtual void BuildMesh(Mesh& /*mesh*/, const Rect& /*area*/) {}
  /// The mesh and the content's size are both out of date.
  void MarkContentChanged();

 private:
  Color color_;
  Mesh mesh_;
  Rect meshArea_{};
  bool meshStale_ = true;
};
