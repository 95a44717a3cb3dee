// What renderers hand their triangles to, in drawing order; it batches them into few draw calls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/ref.h"
#include "engine/render/frame.h"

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
  /// Empty without vertices.
  Rect Bounds() const;
};

/// How a mesh is coloured.
struct Material {
  Ref<Texture> texture;  ///< Empty: plain white.
  Color tint;
  Color flash = Colors::kClear;  ///< Lights the picture up: black turns into it, as far as its alpha says.
  Vec3 hsv{0, 1, 1};             ///< Hue shift in turns; factors of saturation and value.
  bool grey = false;
  bool additive = false;

  /// The texture holds distances to an edge (0.5 on it, more inside); the shape is filled from `edge` inwards.
  /// An outline or a shadow is the same mesh drawn first, with a lower edge.
  bool distanceField = false;
  float edge = 0.5f;
  float softness = 0;
};

/// What the game lays over everything that one renderer draws. The fields mean what those of `Material` do.
struct Shading {
  Color tint;
  Color flash = Colors::kClear;
  Vec3 hsv{0, 1, 1};
  bool grey = false;

  bool operator==(const Shading&) const = default;
};

/// A rectangle after a transform: a corner and the two sides that start there.
struct Parallelogram {
  Vec2 corner, across, up;

  static Parallelogram Of(const Rect& area, const Mat4& transform);
  Rect Bounds() const;
};

class DrawList {
 public:
  void Add(const Mesh& mesh, const Mat4& toWorld, const Material& material);
  /// The short way for one quad that is in world space already.
  void Add(const Parallelogram& quad, const Rect& uv, const Material& material);

  /// Until the matching pop, draws only inside this world rectangle and those pushed before.
  void PushClip(const Rect& worldArea);
  void PopClip();

  /// The part of the world that the camera now drawing shows.
  const Rect& View() const { return view_; }
  /// How many world units one screen pixel spans.
  float PixelSize() const { return 1 / worldToScreenScale_.y; }

  // For the render loop.

  void BeginFrame(Vec2 screenSize);
  void BeginCamera(const Rect& worldView, const Rect& screenArea, std::optional<Color> background);
  /// `shading` must last until the next call.
  void BeginRenderer(const Shading& shading);
  const Frame& GetFrame() const { return frame_; }

 private:
  /// Something about to be added, in screen pixels.
  struct Piece {
    Rect bounds;
    /// Texture area over screen area, with the texture taken as 1 by 1.
    float uvPerPixel = 0;
  };

  Vec2 ToScreen(Vec2 world) const { return world * worldToScreenScale_ + worldToScreenOffset_; }
  std::optional<ScreenVertex> Prepare(const Piece& piece, const Material& material, std::size_t indexCount);
  Batch& BatchFor(const Piece& piece, const Texture* texture, const ShaderVariant& needs);
  Batch& StartBatch();

  Frame frame_;
  Rect view_;
  Vec2 worldToScreenScale_{1};
  Vec2 worldToScreenOffset_{0};
  /// In screen pixels; the first is the camera's viewport.
  std::vector<Rect> clips_;
  /// Null while it changes nothing.
  const Shading* shading_ = nullptr;
  /// How many pixels the last batch covers, roughly.
  float batchArea_ = 0;
  std::vector<Vec2> positions_;
};
