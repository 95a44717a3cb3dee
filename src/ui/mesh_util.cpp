/*
 * Builds flat meshes on the CPU. CreatePlane lays out a grid of vertices row by row, and
 * CreateColorMesh relies on that order to find the picture's pixel for each vertex before it hands
 * the mesh to the renderer.
 */
#include "ui/mesh_util.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "framework/sprite_util.h"

REGISTER_COMPONENT(ImageToColorMesh)

Mesh QVMeshUtil::CreatePlane(int vertexRowCount, int vertexColumnCount, float rowSize, float columnSize, Vec2 pivot) {
  const Vec2 cells(vertexColumnCount - 1, vertexRowCount - 1);
  Mesh plane;
  for (int row = 0; row < vertexRowCount; ++row) {
    for (int column = 0; column < vertexColumnCount; ++column) {
      const Vec2 at(column, row);
      // A grid of one row or column has 0 cells that way; the maximum with 1 keeps the texture
      // coordinate at 0 instead of dividing by zero.
      plane.vertices.push_back({(at - cells * pivot) * Vec2(columnSize, rowSize), at / glm::max(cells, Vec2(1)), {}});
    }
  }
  for (int column = 0; column + 1 < vertexColumnCount; ++column) {
    for (int row = 0; row + 1 < vertexRowCount; ++row) {
      const std::uint32_t corner = row * vertexColumnCount + column;
      const std::uint32_t above = corner + vertexColumnCount;
      // Two triangles per cell, which share the diagonal. With 3 columns, the cell at row 1,
      // column 0 has corner 3 and above 6, giving 3, 6, 7 and 3, 7, 4.
      plane.indices.insert(plane.indices.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
    }
  }
  return plane;
}

Mesh QVMeshUtil::GetMeshFromSprite(const Sprite& sprite) {
  Mesh mesh;
  mesh.AddQuad(sprite.Bounds(), sprite.uv);
  return mesh;
}

void ImageToColorMesh::CreateColorMesh() {
  if (!sourceImage || vertexRowCount < 1 || vertexColumnCount < 1) return;
  const Bitmap picture = ExtensionMethods::ToTexture2D(*sourceImage)->Pixels();
  // Whole-number steps keep every sample inside the picture: 100 pixels over 30 columns give a
  // step of 3, and the last column reads x = 87.
  const int stepX = picture.width / vertexColumnCount;
  const int stepY = picture.height / vertexRowCount;
  Mesh plane = QVMeshUtil::CreatePlane(vertexRowCount, vertexColumnCount, static_cast<float>(vertexYHdelta),
                                       static_cast<float>(vertexXDetla), Vec2(0.5f));
  for (int i = 0; i < std::ssize(plane.vertices); ++i) {
    // Vertex rows count from the bottom and pixel rows from the top, so row 0 reads the picture's
    // last line.
    const auto [r, g, b, a] =
        picture.At(i % vertexColumnCount * stepX, picture.height - 1 - i / vertexColumnCount * stepY);
    plane.vertices[i].color = Color::FromBytes(r, g, b, a);
  }
  GetComponent<MeshRenderer>()->SetMesh(std::move(plane));
}
