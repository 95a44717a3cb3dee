// A picture and its mipmap levels in 4x4 blocks of 16 bytes that GPUs sample as they are (BC3, also known as DXT5).
// Atlas pages take a quarter of the memory of plain pixels this way, and need no decoding when they are first drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bitmap.h"

class BlockPicture {
 public:
  static constexpr int kBlockSize = 4;
  static constexpr std::size_t kBlockBytes = 16;
  /// The levels of an atlas page: as many as the room that bake leaves between the sprites of an atlas allows.
  static constexpr int kAtlasLevels = 3;
  /// Rises whenever the encoder would pack the same pixels differently.
  static constexpr int kVersion = 2;

  struct Level {
    int width = 0;
    int height = 0;
    /// Row by row of blocks; a block past the right or bottom edge repeats the last pixels.
    std::string_view blocks;
  };

  /// Premultiplies the straight alpha of `picture`, halves it into `levelCount - 1` smaller levels and packs them.
  static BlockPicture Encode(const Bitmap& picture, int levelCount);
  /// Nothing if the bytes are not a whole picture, with each level half the one before.
  static std::optional<BlockPicture> Parse(std::string bytes);

  BlockPicture(const BlockPicture& other) : BlockPicture(other.bytes_) {}
  BlockPicture(BlockPicture&&) = default;
  BlockPicture& operator=(const BlockPicture& other) { return *this = BlockPicture(other); }
  BlockPicture& operator=(BlockPicture&&) = default;

  /// The full size first, then each one half the size of the one before. Colours are premultiplied by alpha.
  const std::vector<Level>& Levels() const { return levels_; }
  const std::string& Serialized() const { return bytes_; }
  /// The premultiplied pixels of a level, as a GPU samples them.
  Bitmap Decode(std::size_t level) const;

 private:
  explicit BlockPicture(std::string bytes);

  /// The header, then the blocks of every level.
  std::string bytes_;
  std::vector<Level> levels_;
};

/// Colours scaled by their alpha, which filtering needs lest dark fringes appear around every shape.
Bitmap Premultiplied(Bitmap bitmap);
/// Each block of 2x2 pixels becomes their mean.
Bitmap Halved(const Bitmap& bitmap);
