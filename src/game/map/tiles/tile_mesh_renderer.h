// Draws a whole tile map as one mesh, from the first sprite of each tile's template. They must share a texture.
#pragma once

#include "engine/render/mesh_renderer.h"
#include "game/map/tiles/tile_renderer.h"

class TileMeshRenderer : public TileRenderer {
 public:
  /// The texture of the first tile that was drawn.
  const Ref<Texture>& Atlas() const { return meshRenderer_->material.texture; }
  const Mesh& GetMesh() const { return meshRenderer_->GetMesh(); }

  /// Every change rebuilds the whole mesh, except between these two.
  void BeginBatch() { isBatching_ = true; }
  void EndBatch();
  void GenerateMesh();

  void Reset() override;
  void RefreshMap() override;
  void Resize(int, int) override {}
  void UpdateTileAt(int x, int y) override;

 private:
  void SetUpMesh();
  void AddTile(Mesh& mesh, Point cell, const Node& look);

  Handle<MeshRenderer> meshRenderer_;
  bool isBatching_ = false;
};
