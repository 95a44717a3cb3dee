// Pixels that can be drawn. A texture needs no GL context until then, so the game runs without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "base/ref.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/block_picture.h"

/// Pixel rows and the v coordinate both run from the top down.
class Texture {
 public:
  static Ref<Texture> FromBitmap(Bitmap bitmap);
  /// Calls `load` whenever the pixels are needed, and keeps no copy of them.
  static Ref<Texture> Deferred(int width, int height, std::function<Bitmap()> load);
  /// The same, where the pixels also come packed as the GPU keeps them, which drawing then prefers.
  static Ref<Texture> Deferred(int width, int height, std::function<Bitmap()> load,
                               std::function<std::optional<BlockPicture>()> loadBlocks);
  /// One byte per pixel, all 0 at first, for distance fields. It is filled with `Write`.
  static Ref<Texture> SingleChannel(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The coordinates that show a block of pixels upright, given its top left corner.
  Rect UvOf(int x, int y, int width, int height) const;

  /// Of a colour texture; slow.
  Bitmap Pixels() const { return load_(); }

  bool IsSingleChannel() const { return !load_; }
  bool HasBlocks() const { return static_cast<bool>(loadBlocks_); }
  /// Of a colour texture that has them; nothing if they cannot be read.
  std::optional<BlockPicture> Blocks() const { return loadBlocks_ ? loadBlocks_() : std::nullopt; }
  /// Copies `width` times `height` bytes, the top row first, into a single-channel texture.
  void Write(int x, int y, int width, int height, std::span<const std::uint8_t> bytes);
  std::span<const std::uint8_t> Channel() const { return channel_; }
  /// Rises with every `Write`.
  std::uint32_t Version() const { return version_; }

 private:
  static Ref<Texture> OfSize(int width, int height);

  int width_ = 0;
  int height_ = 0;
  std::function<Bitmap()> load_;
  std::function<std::optional<BlockPicture>()> loadBlocks_;
  std::vector<std::uint8_t> channel_;
  std::uint32_t version_ = 0;
};
