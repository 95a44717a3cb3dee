// One frame as the graphics device takes it: screen-space triangles in a few batches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/ref.h"
#include "engine/render/shaders.h"

class Texture;

/// Carries its material with it, so that things of different looks share a draw call.
struct ScreenVertex {
  /// `amounts` are stored in these parts of one.
  static constexpr float kAmountScale = 4096;
  enum Kind : std::uint8_t { kPicture, kAddedLight, kDistanceField };

  Vec2 position;
  Vec2 uv;
  std::uint32_t color = 0;
  std::uint32_t flash = 0;
  /// Hue, saturation and value; for a distance field, its edge and softness.
  std::array<std::int16_t, 3> amounts{};
  std::uint8_t textureSlot = 0;
  std::uint8_t kind = kPicture;
};

struct Batch {
  static constexpr int kMaxTextures = 8;

  /// The screen pixels that it may touch.
  Rect scissor;
  /// Fills them first.
  std::optional<Color> clear;
  std::size_t firstIndex = 0;
  std::size_t indexCount = 0;
  std::array<Ref<Texture>, kMaxTextures> textures;
  int textureCount = 0;
  ShaderVariant shader;
  /// Something is drawn so much smaller than its texture that it needs mipmaps.
  bool shrinks = false;
};

struct Frame {
  Vec2 screenSize;
  std::vector<ScreenVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Batch> batches;
};
