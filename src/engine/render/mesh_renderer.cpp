/*
 * Measures a mesh once when it is set, then places mesh and bounds by the node's world matrix.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/node.h"

REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::SetMesh(Mesh mesh) {
  mesh_ = std::move(mesh);
  localBounds_ = mesh_.Bounds();
}

Rect MeshRenderer::WorldBounds() { return Parallelogram::Of(localBounds_, GetNode().WorldMatrix()).Bounds(); }

void MeshRenderer::Draw(DrawList& list) { list.Add(mesh_, GetNode().WorldMatrix(), material); }
