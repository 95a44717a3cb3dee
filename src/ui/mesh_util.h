// Flat meshes: a grid, a sprite's, and a grid coloured like a picture.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/scene/attributes.h"

namespace QVMeshUtil {

/// Vertices row by row from the bottom. `pivot` is the share of the plane's size that lies at the origin.
Mesh CreatePlane(int vertexRowCount, int vertexColumnCount, float rowSize, float columnSize, Vec2 pivot);
Mesh GetMeshFromSprite(const Sprite& sprite);

}  // namespace QVMeshUtil

/// Gives the mesh renderer beside it a grid whose vertices have the colours of a picture.
class ImageToColorMesh : public Component {
 public:
  Ref<Sprite> sourceImage;
  /// The spacing of the columns and of the rows.
  int vertexXDetla = 1;
  int vertexYHdelta = 1;
  int vertexRowCount = 50;
  int vertexColumnCount = 50;

  void CreateColorMesh();

  BINDINGS(ImageToColorMesh, sourceImage, vertexXDetla, vertexYHdelta, vertexRowCount, vertexColumnCount)
};
