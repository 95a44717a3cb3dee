// Pixels in memory, and the image file formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// An RGBA picture with straight alpha. Row 0 is the top one.
struct Bitmap {
  struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Bitmap() = default;
  /// A transparent picture.
  Bitmap(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

  Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  /// Reads a PNG or JPEG file's bytes; nothing if they are neither, or damaged.
  static std::optional<Bitmap> Decode(std::string_view bytes);
  /// Draws an SVG document at its own width and height.
  static std::optional<Bitmap> FromSvg(std::string_view svg);

  std::string EncodePng() const;
  std::string EncodeJpeg(int quality = 75) const;
};
