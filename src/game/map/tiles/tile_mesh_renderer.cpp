/*
 * Rebuilds one mesh from the map's tiles, reading their templates without cloning them. Single
 * updates and EndBatch lead to GenerateMesh, which lets the first usable sprite choose the texture
 * and leaves out tiles with another. Reset must run before any of this, as it creates the mesh
 * renderer.
 */
#include "game/map/tiles/tile_mesh_renderer.h"

#include "base/debug.h"
#include "engine/render/sprite_renderer.h"

REGISTER_COMPONENT(TileMeshRenderer)

void TileMeshRenderer::Reset() {
  SetUpMesh();
  meshRenderer_->material.tint = color;
  meshRenderer_->SetSortingLayerId(sortingLayer);
  meshRenderer_->SetSortingOrder(orderInLayer);
  TileRenderer::Reset();
}

void TileMeshRenderer::SetUpMesh() {
  if (meshRenderer_) return;
  // Clears what the container already held; done after the node is created, this would destroy it
  // too.
  ClearChildren();
  meshRenderer_ = Node::Create("_MESH", Container())->AddComponent<MeshRenderer>();
}

// The base calls UpdateTileAt for every cell, which would mean 625 rebuilds on a 25 by 25 map. A
// batch that was already open stays open, and its EndBatch builds the mesh.
void TileMeshRenderer::RefreshMap() {
  const bool wasBatching = std::exchange(isBatching_, true);
  TileRenderer::RefreshMap();
  if (!wasBatching) EndBatch();
}

void TileMeshRenderer::UpdateTileAt(int, int) {
  if (!isBatching_) GenerateMesh();
}

void TileMeshRenderer::EndBatch() {
  isBatching_ = false;
  GenerateMesh();
}

void TileMeshRenderer::GenerateMesh() {
  meshRenderer_->material.texture = nullptr;
  Mesh mesh;
  for (const Point cell : CurTile().Cells()) {
    const Ref<ScriptableTile> tile = CurTile().GetTileAt(cell);
    if (const Handle<Node> look = tile ? tile->GetTile(&CurTile(), cell) : nullptr) AddTile(mesh, cell, *look);
  }
  meshRenderer_->SetMesh(std::move(mesh));
}

void TileMeshRenderer::AddTile(Mesh& mesh, Point cell, const Node& look) {
  const auto skip = [cell](std::string_view reason) {
    Debug::Log(Format("TileMeshRenderer Error: {0} at x:{1} y:{2}", reason, cell.x, cell.y));
  };
  const Handle<SpriteRenderer> part = FirstSpriteOf(look);
  if (!part) return skip("tile objects doesn't have SpriteRendererComponent");
  const Ref<Sprite>& sprite = part->GetSprite();
  if (!sprite) return skip("sprite is null");
  if (!Atlas()) meshRenderer_->material.texture = sprite->texture;
  if (Atlas() != sprite->texture) return skip("There are different atals");

  const Vec2 position = PositionOf(cell.x, cell.y, look);
  // A flip swaps the quad's corners while the uv stays: x from -1 to 3 becomes 1 to -3, which
  // mirrors the picture.
  const Vec2 flip{part->FlipX() ? -1 : 1, part->FlipY() ? -1 : 1};
  const Rect bounds = sprite->Bounds();
  mesh.AddQuad({position + bounds.min * flip, position + bounds.max * flip}, sprite->uv);
}
