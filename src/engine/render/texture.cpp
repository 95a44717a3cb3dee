/*
 * Creates textures of two kinds: colour ones, which keep a function that yields their pixels, and
 * single-channel ones, which own their bytes. Whether `load_` is set is what tells them apart, so
 * `OfSize` leaves it empty and the colour factories all end in `Deferred`.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <stdexcept>

Ref<Texture> Texture::OfSize(int width, int height) {
  Ref<Texture> texture = MakeRef<Texture>();
  texture->width_ = width;
  texture->height_ = height;
  return texture;
}

Ref<Texture> Texture::FromBitmap(Bitmap bitmap) {
  // Read before the bitmap is moved, because the order in which a call's arguments are evaluated
  // is not fixed.
  const int width = bitmap.width;
  const int height = bitmap.height;
  return Deferred(width, height, [bitmap = std::move(bitmap)] { return bitmap; });
}

Ref<Texture> Texture::Deferred(int width, int height, std::function<Bitmap()> load) {
  Ref<Texture> texture = OfSize(width, height);
  texture->load_ = std::move(load);
  return texture;
}

Ref<Texture> Texture::Deferred(int width, int height, std::function<Bitmap()> load,
                               std::function<std::optional<BlockPicture>()> loadBlocks) {
  Ref<Texture> texture = Deferred(width, height, std::move(load));
  texture->loadBlocks_ = std::move(loadBlocks);
  return texture;
}

Ref<Texture> Texture::SingleChannel(int width, int height) {
  Ref<Texture> texture = OfSize(width, height);
  // The cast comes before the multiplication, which would otherwise be done in int. `resize` fills
  // with 0.
  texture->channel_.resize(static_cast<std::size_t>(width) * height);
  return texture;
}

Rect Texture::UvOf(int x, int y, int width, int height) const {
  const Vec2 size(width_, height_);
  // `min` is the bottom left and v runs downwards, so the whole texture gives (0, 1) to (1, 0).
  return {Vec2(x, y + height) / size, Vec2(x + width, y) / size};
}

void Texture::Write(int x, int y, int width, int height, std::span<const std::uint8_t> bytes) {
  const bool fits = x >= 0 && y >= 0 && width >= 0 && x + width <= width_ && y + height <= height_;
  // All checks precede the first copy, so a throw leaves the pixels and the version as they were.
  if (!IsSingleChannel() || !fits || std::ssize(bytes) < width * height) {
    throw std::out_of_range("The pixels do not fit the texture");
  }
  for (int row = 0; row < height; ++row) {
    // Source rows are packed, while the texture's are `width_` apart: for a block 4 wide at (2, 3)
    // in a texture 10 wide, row 1 goes from byte 4 to byte 42.
    std::ranges::copy(bytes.subspan(row * width, width), channel_.begin() + (y + row) * width_ + x);
  }
  ++version_;
}
