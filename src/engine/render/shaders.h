// The one shader of the game, in the variants that keep simple batches cheap.
#pragma once

#include <string>

/// A software rasteriser pays for every branch of a shader on every pixel, so each batch gets only what it needs.
struct ShaderVariant {
  /// How many textures it can choose from: a power of two.
  int textures = 1;
  bool recolors = false;
  bool distanceFields = false;

  auto operator<=>(const ShaderVariant&) const = default;
};

std::string VertexShaderSource(const ShaderVariant& variant);
std::string FragmentShaderSource(const ShaderVariant& variant);
