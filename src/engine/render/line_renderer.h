// Shows straight lines in the world.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

/// Attributes: `points` ("x y; x y; ..."), `connected`, `width`, `color`.
class LineRenderer : public Renderer {
 public:
  /// In the node's space. Each pair is a segment of its own, unless `connected` makes them one path.
  std::vector<Vec2> points;
  bool connected = false;
  /// In world units. No line is drawn thinner than a screen pixel.
  float width = 0;
  Color color;

  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void ReadAttributes(Attributes& attributes) override;
};
