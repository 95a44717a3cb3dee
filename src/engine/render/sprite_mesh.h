// The ways of laying a sprite over a rectangle, for the world and the interface alike. Each adds to a mesh.
#pragma once

#include "base/geometry.h"

struct Mesh;
struct Sprite;

/// How a partly filled sprite grows.
enum class FillMethod { Horizontal, Vertical, Radial };
/// The side that the fill starts from. A straight fill takes any other side for its left or bottom.
enum class FillOrigin { Bottom, Right, Top, Left };

struct Fill {
  FillMethod method = FillMethod::Horizontal;
  FillOrigin origin = FillOrigin::Bottom;
  bool clockwise = true;
  /// From 0 to 1.
  float amount = 1;
};

namespace SpriteMesh {

// `scale` is the length of one of the sprite's design pixels in the units of `area`.

/// Keeps the sprite's borders as they are and stretches what lies between. Borders shrink where there is no room.
void AddSliced(Mesh& mesh, const Sprite& sprite, const Rect& area, float scale, bool fillCenter = true);
/// As sliced, but what lies between the borders repeats, from the bottom left.
void AddTiled(Mesh& mesh, const Sprite& sprite, const Rect& area, float scale);
/// A part of the sprite stretched over the area.
void AddFilled(Mesh& mesh, const Sprite& sprite, const Rect& area, const Fill& fill);

}  // namespace SpriteMesh
