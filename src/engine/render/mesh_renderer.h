// Shows triangles that code has built.
#pragma once

#include "engine/render/renderer.h"

// Draws a mesh that can only be replaced whole, so the bounds stored with it stay right.
class MeshRenderer : public Renderer {
 public:
  const Mesh& GetMesh() const { return mesh_; }
  void SetMesh(Mesh mesh);

  Material material;

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;

 private:
  Mesh mesh_;
  Rect localBounds_;
};
