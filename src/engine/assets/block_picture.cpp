/*
 * Packs pictures into 4x4 blocks and unpacks them on the CPU. Encode premultiplies, then packs one
 * level after another, each halved from the last. Within a block the alphas go first, the colours
 * are fitted to the alphas that the block gives back, and a final pass raises alphas left below
 * their colour. Encode and Parse both end in the private constructor, which cuts the bytes into
 * levels by the header alone. Encoder and decoder share the two palette functions, which keeps
 * them in step.
 */
#include "engine/assets/block_picture.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>

namespace {

constexpr std::string_view kMagic = "BC3 ";
/// The magic, the number of levels, and the width and height of the first.
constexpr std::size_t kHeaderBytes = 16;
constexpr int kMaxSide = 1 << 14;
constexpr int kMaxLevels = 15;
constexpr int kPixels = BlockPicture::kBlockSize * BlockPicture::kBlockSize;
constexpr int kRefinements = 2;
// A palette colour 10 above alpha in one channel adds 8 * 100 = 800 to the error, so a darker
// entry often wins.
constexpr int kExcessWeight = 8;
/// Colour this far above alpha adds too little light to be seen.
constexpr int kUnseenExcess = 8;
/// How far an alpha may move so that its colour no longer lies above it.
constexpr int kAlphaLeeway = 48;

using Pixels = std::array<Bitmap::Pixel, kPixels>;
using Indices = std::array<int, kPixels>;

// Rounds up, so that a partly filled block counts: a side of 5 takes (5 + 3) / 4 = 2 blocks, and a
// side of 1 takes one.
std::size_t BlocksAcross(int side) { return (side + BlockPicture::kBlockSize - 1) / BlockPicture::kBlockSize; }
std::size_t BytesOf(int width, int height) {
  return BlocksAcross(width) * BlocksAcross(height) * BlockPicture::kBlockBytes;
}

void PutLittle(std::string& bytes, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xff);
}

std::uint64_t GetLittle(const char* bytes, int count) {
  std::uint64_t value = 0;
  // The cast through an unsigned byte keeps a char above 127 from being sign-extended over the
  // higher bytes.
  for (int i = 0; i < count; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
  return value;
}

// Colours: two 5:6:5 end points and a 2-bit index per pixel into them and the two colours a third of the way between.

glm::ivec3 Expand(std::uint16_t packed) {
  const int r = packed >> 11, g = packed >> 5 & 63, b = packed & 31;
  // The top bits are repeated in the low ones, so the full range is reached: 31 becomes 248 | 7 =
  // 255, and 0 stays 0.
  return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

std::uint16_t Pack565(glm::vec3 colour) {
  const auto level = [](float value, int top) {
    // A fitted end point may lie outside 0 to 255, hence the clamp. Adding a half rounds to the
    // nearest level: 128 in red gives 15.56 + .5, so 16.
    return static_cast<int>(std::clamp(value, 0.f, 255.f) * top / 255 + .5f);
  };
  return static_cast<std::uint16_t>(level(colour.r, 31) << 11 | level(colour.g, 63) << 5 | level(colour.b, 31));
}

// The order is that of the 2-bit indices; the shares in FitEnds and the index swap in
// EncodeColours rely on it.
std::array<glm::ivec3, 4> ColourPalette(std::uint16_t first, std::uint16_t second) {
  const glm::ivec3 a = Expand(first), b = Expand(second);
  return {a, b, (2 * a + b) / 3, (a + 2 * b) / 3};
}

glm::vec3 Rgb(const Bitmap::Pixel& pixel) { return {pixel.r, pixel.g, pixel.b}; }

int Distance(glm::ivec3 a, glm::ivec3 b) {
  const glm::ivec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

/// A colour above its pixel's alpha is no longer premultiplied: blending would add it as light, in a halo.
int Excess(glm::ivec3 colour, int alpha) {
  const glm::ivec3 excess = glm::max(colour - alpha, 0);
  return kExcessWeight * (excess.x * excess.x + excess.y * excess.y + excess.z * excess.z);
}

/// The nearest colour of the palette for each pixel, and the sum of the squared errors.
int ChooseColours(const Pixels& pixels, std::uint16_t first, std::uint16_t second, Indices& indices) {
  const std::array<glm::ivec3, 4> palette = ColourPalette(first, second);
  int total = 0;
  for (int i = 0; i < kPixels; ++i) {
    const glm::ivec3 colour(pixels[i].r, pixels[i].g, pixels[i].b);
    int best = std::numeric_limits<int>::max();
    for (int k = 0; k < 4; ++k) {
      if (const int error = Distance(colour, palette[k]) + Excess(palette[k], pixels[i].a); error < best) {
        best = error;
        indices[i] = k;
      }
    }
    total += best;
  }
  return total;
}

/// The end points that best fit the pixels, given which palette entry each one takes: least squares.
std::optional<std::pair<glm::vec3, glm::vec3>> FitEnds(const Pixels& pixels, const Indices& indices) {
  constexpr std::array<float, 4> kShareOfFirst = {1, 0, 2.f / 3, 1.f / 3};
  float aa = 0, bb = 0, ab = 0;
  glm::vec3 ax(0), bx(0);
  for (int i = 0; i < kPixels; ++i) {
    const float a = kShareOfFirst[indices[i]], b = 1 - a;
    aa += a * a;
    bb += b * b;
    ab += a * b;
    ax += a * Rgb(pixels[i]);
    bx += b * Rgb(pixels[i]);
  }
  // Each pixel is taken as a * first + b * second, and the two normal equations are solved. With
  // eight pixels on each end, aa = bb = 8 and ab = 0, so each end becomes the mean of its eight.
  const float determinant = aa * bb - ab * ab;
  // When the pixels all share one index, the equations depend on each other and no single pair of
  // ends fits best.
  if (std::abs(determinant) < 1e-6f) return std::nullopt;
  return std::pair((ax * bb - bx * ab) / determinant, (bx * aa - ax * ab) / determinant);
}

/// The colour half of a block: end points along the main axis of the colours, then refined.
void EncodeColours(const Pixels& pixels, std::string& out) {
  glm::vec3 mean(0);
  for (const Bitmap::Pixel& pixel : pixels) mean += Rgb(pixel);
  mean /= kPixels;
  glm::mat3 covariance(0);
  glm::vec3 low(255), high(0);
  for (const Bitmap::Pixel& pixel : pixels) {
    const glm::vec3 d = Rgb(pixel) - mean;
    covariance += glm::outerProduct(d, d);
    low = glm::min(low, Rgb(pixel));
    high = glm::max(high, Rgb(pixel));
  }
  glm::vec3 axis = high - low;
  // Repeated multiplication by the covariance turns the diagonal of the colour box towards the
  // direction of the widest spread. Scaling by the largest component keeps the numbers in range,
  // and 1e-12 avoids a division by zero.
  for (int i = 0; i < 8 && glm::dot(axis, axis) > 0; ++i) {
    axis = covariance * axis;
    axis /= std::max({std::abs(axis.x), std::abs(axis.y), std::abs(axis.z), 1e-12f});
  }
  float lowest = 0, highest = 0;
  if (glm::dot(axis, axis) > 0) {
    axis = glm::normalize(axis);
    lowest = std::numeric_limits<float>::max();
    highest = -lowest;
    for (const Bitmap::Pixel& pixel : pixels) {
      const float along = glm::dot(Rgb(pixel) - mean, axis);
      lowest = std::min(lowest, along);
      highest = std::max(highest, along);
    }
  }

  std::uint16_t first = Pack565(mean + highest * axis), second = Pack565(mean + lowest * axis);
  Indices indices{};
  int error = ChooseColours(pixels, first, second, indices);
  for (int round = 0; round < kRefinements && error > 0; ++round) {
    const auto ends = FitEnds(pixels, indices);
    if (!ends) break;
    Indices tried{};
    const std::uint16_t a = Pack565(ends->first), b = Pack565(ends->second);
    const int triedError = ChooseColours(pixels, a, b, tried);
    // The fit knows nothing of the weight on colours above alpha, nor of the rounding to 5:6:5, so
    // it can make the block worse and is kept only when the error falls.
    if (triedError >= error) break;
    std::tie(first, second, indices, error) = std::tuple(a, b, tried, triedError);
  }
  // Where the block fades out, a line from black to its brightest colour may fit better than the main axis.
  if (error > 0) {
    Indices tried{};
    const std::uint16_t brightest = std::max(first, second);
    if (const int triedError = ChooseColours(pixels, brightest, 0, tried); triedError < error) {
      std::tie(first, second, indices, error) = std::tuple(brightest, std::uint16_t{0}, tried, triedError);
    }
  }

  // The first end point must be the greater one, or some readers take the block for one with transparency.
  if (first < second) {
    std::swap(first, second);
    // Swapping the ends also swaps the meaning of the indices: 0 with 1, and 2 with 3, since 5 - 2
    // = 3.
    for (int& index : indices) index = index < 2 ? 1 - index : 5 - index;
  } else if (first == second) {
    // Equal ends cannot be put in order, but index 0 means the first end point in both readings.
    indices.fill(0);
  }
  std::uint32_t bits = 0;
  for (int i = 0; i < kPixels; ++i) bits |= static_cast<std::uint32_t>(indices[i]) << (2 * i);
  PutLittle(out, first, 2);
  PutLittle(out, second, 2);
  PutLittle(out, bits, 4);
}

// Alpha: two 8-bit end points and a 3-bit index per pixel. With the first end point above the second, six levels lie
// between them; otherwise four do, and the last two indices are 0 and 255.

std::array<int, 8> AlphaPalette(int first, int second) {
  // Ends 240 and 30 give 240, 30, 210, 180, 150, 120, 90 and 60; ends 40 and 240 give 40, 240, 80,
  // 120, 160, 200, 0 and 255. Swapping the ends changes the mode, so it needs new indices.
  std::array<int, 8> palette{first, second};
  if (first > second) {
    for (int k = 1; k < 7; ++k) palette[k + 1] = ((7 - k) * first + k * second) / 7;
  } else {
    for (int k = 1; k < 5; ++k) palette[k + 1] = ((5 - k) * first + k * second) / 5;
    palette[6] = 0;
    palette[7] = 255;
  }
  return palette;
}

int ChooseAlphas(const Pixels& pixels, int first, int second, std::uint64_t& bits) {
  const std::array<int, 8> palette = AlphaPalette(first, second);
  int total = 0;
  bits = 0;
  for (int i = 0; i < kPixels; ++i) {
    int best = std::numeric_limits<int>::max(), chosen = 0;
    for (int k = 0; k < 8; ++k) {
      const int error = (pixels[i].a - palette[k]) * (pixels[i].a - palette[k]);
      if (error < best) std::tie(best, chosen) = std::pair(error, k);
    }
    total += best;
    bits |= static_cast<std::uint64_t>(chosen) << (3 * i);
  }
  return total;
}

// Tries two palettes and keeps the better. With the greater end first, eight levels spread from
// `low` to `high`; with the lesser first, the ends need to cover just the alphas strictly between
// 0 and 255, as those two come with that mode. For 0, 100, 120 and 255 the wide palette has 109
// for both middle values, while ends 100 and 120 meet all four.
void EncodeAlphas(const Pixels& pixels, std::string& out) {
  int low = 255, high = 0, innerLow = 255, innerHigh = 0;
  for (const Bitmap::Pixel& pixel : pixels) {
    low = std::min<int>(low, pixel.a);
    high = std::max<int>(high, pixel.a);
    if (pixel.a != 0 && pixel.a != 255) {
      innerLow = std::min<int>(innerLow, pixel.a);
      innerHigh = std::max<int>(innerHigh, pixel.a);
    }
  }
  std::uint64_t bits = 0, innerBits = 0;
  int first = high, second = low;
  int error = high > low ? ChooseAlphas(pixels, first, second, bits) : ChooseAlphas(pixels, high, high, bits);
  if (high == low) second = high;
  if (innerLow > innerHigh) std::tie(innerLow, innerHigh) = std::pair(0, 0);
  if (ChooseAlphas(pixels, innerLow, innerHigh, innerBits) < error) {
    std::tie(first, second, bits) = std::tuple(innerLow, innerHigh, innerBits);
  }
  PutLittle(out, first, 1);
  PutLittle(out, second, 1);
  PutLittle(out, bits, 6);
}

// Bytes 0 and 1 hold the alpha ends, 2 to 7 the alpha indices, 8 to 11 the colour ends and 12 to
// 15 the colour indices.
void DecodeBlock(const char* block, Pixels& pixels) {
  const std::array<int, 8> alphas =
      AlphaPalette(static_cast<std::uint8_t>(block[0]), static_cast<std::uint8_t>(block[1]));
  const std::uint64_t alphaBits = GetLittle(block + 2, 6);
  const auto colours = ColourPalette(GetLittle(block + 8, 2), GetLittle(block + 10, 2));
  const std::uint64_t colourBits = GetLittle(block + 12, 4);
  for (int i = 0; i < kPixels; ++i) {
    const glm::ivec3 colour = colours[colourBits >> (2 * i) & 3];
    pixels[i] = {static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
                 static_cast<std::uint8_t>(colour.b), static_cast<std::uint8_t>(alphas[alphaBits >> (3 * i) & 7])};
  }
}

}  // namespace

Bitmap Premultiplied(Bitmap bitmap) {
  for (Bitmap::Pixel& pixel : bitmap.pixels) {
    // Adding 127 rounds to the nearest: 150 at alpha 100 gives 15127 / 255 = 59. Even 255 comes
    // out as alpha itself, so no colour ends above its alpha.
    const auto scaled = [&](int level) { return static_cast<std::uint8_t>((level * pixel.a + 127) / 255); };
    pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
  }
  return bitmap;
}

// Encode passes premultiplied pixels, so a transparent one adds no colour to the mean. An odd side
// longer than 1 loses its last row or column: a width of 5 gives 2, made from columns 0 to 3.
Bitmap Halved(const Bitmap& bitmap) {
  Bitmap half(std::max(bitmap.width / 2, 1), std::max(bitmap.height / 2, 1));
  // Offsets to the neighbours within the row-by-row pixels. Along a side of 1 the offset is 0, so
  // the pixel is averaged with itself instead of reading past the edge.
  const int right = bitmap.width > 1 ? 1 : 0;
  const int down = bitmap.height > 1 ? bitmap.width : 0;
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      const Bitmap::Pixel* block = &bitmap.At(2 * x, 2 * y);
      const auto mean = [&](std::uint8_t Bitmap::Pixel::* level) {
        return static_cast<std::uint8_t>(
            (block[0].*level + block[right].*level + block[down].*level + block[down + right].*level + 2) / 4);
      };
      half.At(x, y) = {mean(&Bitmap::Pixel::r), mean(&Bitmap::Pixel::g), mean(&Bitmap::Pixel::b),
                       mean(&Bitmap::Pixel::a)};
    }
  }
  return half;
}

namespace {

constexpr std::size_t kAlphaBytes = 8;

/// So that the colours are fitted to the alphas that the block gives back.
void KeepDecodedAlphas(std::string_view block, Pixels& pixels) {
  const std::array<int, 8> alphas =
      AlphaPalette(static_cast<std::uint8_t>(block[0]), static_cast<std::uint8_t>(block[1]));
  const std::uint64_t bits = GetLittle(block.data() + 2, 6);
  for (int i = 0; i < kPixels; ++i) pixels[i].a = static_cast<std::uint8_t>(alphas[bits >> (3 * i) & 7]);
}

/// Where a pixel's colour came out above its alpha, which blending would add as light around the shapes, takes the
/// alpha nearest to the wanted one that is no lower than the colour.
void RaiseAlphasToColours(const Pixels& wanted, char* block) {
  const std::array<int, 8> alphas =
      AlphaPalette(static_cast<std::uint8_t>(block[0]), static_cast<std::uint8_t>(block[1]));
  const auto colours = ColourPalette(GetLittle(block + 8, 2), GetLittle(block + 10, 2));
  const std::uint64_t colourBits = GetLittle(block + 12, 4);
  std::uint64_t bits = GetLittle(block + 2, 6);
  for (int i = 0; i < kPixels; ++i) {
    const glm::ivec3 colour = colours[colourBits >> (2 * i) & 3];
    const int brightest = std::max({colour.r, colour.g, colour.b});
    // With brightest 100 and alpha 90, 90 + 8 is below 100, so an entry of at least 100 is sought.
    // If the wanted alpha is 90 too, entries up to 138 qualify.
    if (alphas[bits >> (3 * i) & 7] + kUnseenExcess >= brightest) continue;
    std::optional<int> chosen;
    for (int k = 0; k < 8; ++k) {
      const int error = std::abs(alphas[k] - wanted[i].a);
      if (alphas[k] >= brightest && error <= kAlphaLeeway &&
          (!chosen || error < std::abs(alphas[*chosen] - wanted[i].a)))
        chosen = k;
    }
    // Only this pixel's three bits change. Where no entry qualifies, the old index stays.
    if (chosen) bits = (bits & ~(std::uint64_t{7} << (3 * i))) | static_cast<std::uint64_t>(*chosen) << (3 * i);
  }
  for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<char>(bits >> (8 * i) & 0xff);
}

void EncodeLevel(const Bitmap& premultiplied, std::string& out) {
  constexpr int kSize = BlockPicture::kBlockSize;
  for (int top = 0; top < premultiplied.height; top += kSize) {
    for (int left = 0; left < premultiplied.width; left += kSize) {
      Pixels pixels;
      for (int i = 0; i < kPixels; ++i) {
        pixels[i] = premultiplied.At(std::min(left + i % kSize, premultiplied.width - 1),
                                     std::min(top + i / kSize, premultiplied.height - 1));
      }
      const Pixels wanted = pixels;
      EncodeAlphas(pixels, out);
      // The view is used up before EncodeColours appends to `out`, which may move its buffer; the
      // pointer for the last pass is taken afterwards for the same reason.
      KeepDecodedAlphas(std::string_view(out).substr(out.size() - kAlphaBytes), pixels);
      EncodeColours(pixels, out);
      RaiseAlphasToColours(wanted, out.data() + out.size() - BlockPicture::kBlockBytes);
    }
  }
}

}  // namespace

BlockPicture BlockPicture::Encode(const Bitmap& picture, int levelCount) {
  std::string bytes(kMagic);
  // The count is not known yet, since the loop may reach 1x1 before `levelCount`; it is filled in
  // at the end.
  PutLittle(bytes, 0, 4);
  PutLittle(bytes, picture.width, 4);
  PutLittle(bytes, picture.height, 4);
  int count = 0;
  Bitmap level = Premultiplied(picture);
  while (count < levelCount) {
    EncodeLevel(level, bytes);
    ++count;
    if (level.width == 1 && level.height == 1) break;
    level = Halved(level);
  }
  bytes.replace(kMagic.size(), 4, std::string{static_cast<char>(count), 0, 0, 0});
  return BlockPicture(std::move(bytes));
}

// Relies on the header, which Parse has checked or Encode has written. The views point into
// `bytes_`, so a copy comes through here again instead of taking over the original's views.
BlockPicture::BlockPicture(std::string bytes) : bytes_(std::move(bytes)) {
  const auto count = static_cast<int>(GetLittle(bytes_.data() + 4, 4));
  int width = static_cast<int>(GetLittle(bytes_.data() + 8, 4));
  int height = static_cast<int>(GetLittle(bytes_.data() + 12, 4));
  std::size_t offset = kHeaderBytes;
  for (int index = 0; index < count; ++index) {
    const std::size_t size = BytesOf(width, height);
    levels_.push_back({width, height, std::string_view(bytes_).substr(offset, size)});
    offset += size;
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
}

std::optional<BlockPicture> BlockPicture::Parse(std::string bytes) {
  if (bytes.size() < kHeaderBytes || !bytes.starts_with(kMagic)) return std::nullopt;
  const auto count = static_cast<int>(GetLittle(bytes.data() + 4, 4));
  int width = static_cast<int>(GetLittle(bytes.data() + 8, 4));
  int height = static_cast<int>(GetLittle(bytes.data() + 12, 4));
  // A field above the range of int turns negative and fails here as well. The limits also bound
  // the loop and the sum below.
  if (count < 1 || count > kMaxLevels || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    return std::nullopt;
  }
  std::size_t size = kHeaderBytes;
  for (int index = 0; index < count; ++index) {
    size += BytesOf(width, height);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
  // The length must match exactly: 5x5 with two levels takes 16 bytes of header, 4 blocks for 5x5
  // and 1 for 2x2, so 96 bytes.
  if (size != bytes.size()) return std::nullopt;
  return BlockPicture(std::move(bytes));
}

Bitmap BlockPicture::Decode(std::size_t index) const {
  const Level& level = levels_.at(index);
  Bitmap bitmap(level.width, level.height);
  const std::size_t across = BlocksAcross(level.width);
  for (int top = 0; top < level.height; top += kBlockSize) {
    for (int left = 0; left < level.width; left += kBlockSize) {
      Pixels pixels;
      DecodeBlock(level.blocks.data() + (top / kBlockSize * across + left / kBlockSize) * kBlockBytes, pixels);
      for (int i = 0; i < kPixels; ++i) {
        const int x = left + i % kBlockSize, y = top + i / kBlockSize;
        // Drops the pixels that only pad out the last blocks.
        if (x < level.width && y < level.height) bitmap.At(x, y) = pixels[i];
      }
    }
  }
  return bitmap;
}
