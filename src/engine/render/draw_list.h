// What renderers hand their triangles to, in drawing order; it batches them into few draw calls.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/ref.h"

class Texture;

struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

/// Triangles in a node's own space.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  void AddQuad(const Rect& area, const Rect& uv, Color color = {});
  void Clear();
};

/// How a mesh is coloured.
struct Material {
  Ref<Texture> texture;  ///< Empty: plain white.
  Color tint;
  Color flash = Colors::kClear;  ///< Laid over the picture by its alpha.
  Vec3 hsv{0, 1, 1};             ///< Hue shift in turns; factors of saturation and value.
  bool grey = false;
  bool additive = false;

  /// The texture holds distances to an edge (0.5 on it, more inside); the shape is filled from `edge` inwards.
  /// An outline or a shadow is the same mesh drawn first, with a lower edge.
  bool distanceField = false;
  float edge = 0.5f;
  float softness = 0;
};

class DrawList {
 public:
  void Add(const Mesh& mesh, const Mat4& toWorld, const Material& material);

  /// Until the matching pop, draws only inside this world rectangle and those pushed before.
  void PushClip(const Rect& worldArea);
  void PopClip();
};
