/*
 * Implements the canvas: compositing, resampled drawing, and colour and edge effects on
 * floating-point pixels. Colours are premultiplied on the way in and divided by alpha on the way
 * out, so every step between can add, average and scale pixels directly. Outline and shadow share
 * one method: they build a silhouette in a second picture, colour it with Paint, and slide it
 * behind the original.
 */
#include "bake/art/picture.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr float kByteMax = 255;
constexpr float kFaintAlpha = 0.02f;
/// Paint fainter than this, such as a soft shadow, gets no outline.
constexpr float kOutlinedAlpha = 0.3f;
constexpr int kMaxSamplesPerAxis = 8;

Rgba Premultiplied(Rgba color) { return {glm::vec3(color) * color.a, color.a}; }

}  // namespace

Picture::Picture(const Bitmap& bitmap) : Picture(glm::ivec2(bitmap.width, bitmap.height)) {
  std::ranges::transform(bitmap.pixels, pixels_.begin(), [](Bitmap::Pixel pixel) {
    return Premultiplied(Rgba(pixel.r, pixel.g, pixel.b, pixel.a) / kByteMax);
  });
}

Bitmap Picture::ToBitmap() const {
  Bitmap bitmap(size_.x, size_.y);
  std::ranges::transform(pixels_, bitmap.pixels.begin(), [](Rgba color) {
    // Alpha that would round to 0 becomes an empty pixel, which also avoids dividing by zero
    // below.
    if (color.a * kByteMax < 0.5f) return Bitmap::Pixel{};
    const glm::u8vec4 bytes(glm::clamp(Rgba(glm::vec3(color) / color.a, color.a), 0.f, 1.f) * kByteMax + 0.5f);
    return Bitmap::Pixel{bytes.r, bytes.g, bytes.b, bytes.a};
  });
  return bitmap;
}

Rgba Picture::Read(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return Rgba(0);
  return pixels_[static_cast<std::size_t>(y) * size_.x + x];
}

Rgba Picture::Sample(glm::vec2 point) const {
  // Pixel centres lie at halves: 2.5 reads pixel 2 alone, while 3.0 mixes pixels 2 and 3 equally.
  const glm::vec2 corner = glm::floor(point - 0.5f);
  const glm::vec2 weight = point - 0.5f - corner;
  const glm::ivec2 at(corner);
  return glm::mix(glm::mix(Read(at.x, at.y), Read(at.x + 1, at.y), weight.x),
                  glm::mix(Read(at.x, at.y + 1), Read(at.x + 1, at.y + 1), weight.x), weight.y);
}

Picture::Bounds Picture::PaintedBounds() const {
  // Starts inside out, so the first painted pixel sets both corners.
  Bounds bounds{size_, {0, 0}};
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      if (Read(x, y).a > kFaintAlpha) bounds = {glm::min(bounds.min, {x, y}), glm::max(bounds.max, {x + 1, y + 1})};
    }
  }
  // A picture without paint counts as wholly painted. Trimmed then returns it at full size, and
  // Paint does not divide by a zero height.
  return bounds.max.x > 0 ? bounds : Bounds{{0, 0}, size_};
}

Picture Picture::Trimmed() const {
  const Bounds bounds = PaintedBounds();
  Picture part(bounds.max - bounds.min);
  for (int y = 0; y < part.size_.y; ++y) {
    for (int x = 0; x < part.size_.x; ++x) part.At(x, y) = Read(bounds.min.x + x, bounds.min.y + y);
  }
  return part;
}

void Picture::Add(const Picture& layer, Blend blend) {
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba above = layer.pixels_[i];
    // Inside keeps the alpha below unchanged: at 0.5 under an opaque layer, 1 * 0.5 + 0.5 * 0 is
    // 0.5 again. Erase adds nothing and only takes away through the factor 1 - above.a.
    const float share = blend == Blend::Over ? 1 : blend == Blend::Inside ? pixels_[i].a : 0;
    pixels_[i] = above * share + pixels_[i] * (1 - above.a);
  }
}

void Picture::Draw(const Picture& source, const glm::mat3& transform) {
  const glm::mat3 inverse = glm::inverse(transform);
  // Source pixels crossed per canvas pixel, along the worse axis. A scale of 0 has no finite
  // inverse, and then nothing is drawn.
  const float shrink = std::max(glm::length(glm::vec2(inverse[0])), glm::length(glm::vec2(inverse[1])));
  if (!std::isfinite(shrink)) return;
  // Shrinking to a third takes 3 by 3 samples, so that no source pixels are skipped. The 0.2 lets
  // a factor such as 1.1 pass with one sample, and the cap limits the cost to 64.
  const int samples = std::clamp(static_cast<int>(std::ceil(shrink - 0.2f)), 1, kMaxSamplesPerAxis);
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      const glm::vec2 center(inverse * glm::vec3(x + 0.5f, y + 0.5f, 1));
      // Pixels that map well outside the source can take in no paint, so they skip the sampling.
      if (glm::distance(center, glm::clamp(center, glm::vec2(0), glm::vec2(source.size_))) > shrink + 1) continue;
      Rgba sum(0);
      for (int i = 0; i < samples * samples; ++i) {
        const glm::vec2 offset = (glm::vec2(i % samples, i / samples) + 0.5f) / static_cast<float>(samples) - 0.5f;
        // The offset is a direction, so only the linear part of the transform applies to it.
        sum += source.Sample(center + glm::mat2(inverse) * offset);
      }
      const Rgba above = sum / static_cast<float>(samples * samples);
      At(x, y) = above + At(x, y) * (1 - above.a);
    }
  }
}

void Picture::ShiftColors(float hue, float saturation, float brightness) {
  const glm::vec3 greyAxis(1 / std::sqrt(3.f));
  const glm::vec3 luma(0.299f, 0.587f, 0.114f);
  const float cosine = std::cos(glm::radians(hue));
  const float sine = std::sin(glm::radians(hue));
  for (Rgba& pixel : pixels_) {
    glm::vec3 rgb(pixel);
    // Rotates the colour about the grey diagonal, which leaves greys as they are. This and the mix
    // below are linear, so they work on premultiplied colour.
    rgb = rgb * cosine + glm::cross(greyAxis, rgb) * sine + greyAxis * glm::dot(greyAxis, rgb) * (1 - cosine);
    rgb = glm::mix(glm::vec3(glm::dot(rgb, luma)), rgb, saturation) * brightness;
    // A premultiplied channel may not exceed its alpha.
    pixel = {glm::clamp(rgb, 0.f, pixel.a), pixel.a};
  }
}

void Picture::Multiply(Rgba color) {
  for (Rgba& pixel : pixels_) pixel *= Premultiplied(color);
}

void Picture::Paint(Rgba top, Rgba bottom) {
  const Bounds bounds = PaintedBounds();
  for (int y = 0; y < size_.y; ++y) {
    // The gradient spans the painted rows only: with paint from row 10 up to 20, row 10 gets 0.05
    // and row 19 gets 0.95.
    const float down = std::clamp((y + 0.5f - bounds.min.y) / (bounds.max.y - bounds.min.y), 0.f, 1.f);
    const Rgba color = Premultiplied(glm::mix(top, bottom, down));
    for (int x = 0; x < size_.x; ++x) At(x, y) = color * At(x, y).a;
  }
}

void Picture::BlurAlong(glm::ivec2 direction, float radius) {
  const int reach = static_cast<int>(std::ceil(radius));
  std::vector<float> weights;
  float total = 0;
  for (int step = -reach; step <= reach; ++step) {
    // The weight falls to about 0.08 at the full radius. The radius must be above 0, which Blur
    // ensures.
    total += weights.emplace_back(std::exp(-2.5f * step * step / (radius * radius)));
  }
  // Reads come from a copy, since pixels already blurred would smear into the later ones.
  const Picture sharp = *this;
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      Rgba sum(0);
      for (int step = -reach; step <= reach; ++step) {
        sum += sharp.Read(x + direction.x * step, y + direction.y * step) * weights[step + reach];
      }
      At(x, y) = sum / total;
    }
  }
}

void Picture::Blur(float radius) {
  if (radius <= 0) return;
  // Blurring rows and then columns equals the full two-dimensional blur: at radius 4 it takes 18
  // reads per pixel instead of 81.
  BlurAlong({1, 0}, radius);
  BlurAlong({0, 1}, radius);
}

void Picture::AddBehind(Picture backdrop) {
  backdrop.Add(*this);
  *this = std::move(backdrop);
}

void Picture::AddOutline(float width, Rgba color) {
  // A disc's radius is the width plus an alpha of up to 1, hence the extra pixel.
  const int reach = static_cast<int>(std::ceil(width)) + 1;
  Picture outline(size_);
  const auto stampDisc = [&](glm::ivec2 center, float radius) {
    // At does not check its range, so the disc is cut to the picture here.
    const glm::ivec2 from = glm::max(center - reach, 0);
    const glm::ivec2 to = glm::min(center + reach, size_ - 1);
    for (int y = from.y; y <= to.y; ++y) {
      for (int x = from.x; x <= to.x; ++x) {
        // The rim fades over one pixel: radius 3.5 covers 0.5 at distance 3. Beyond the radius
        // this is negative, and the maximum below ignores it.
        const float cover = std::min(radius - glm::length(glm::vec2(x - center.x, y - center.y)), 1.f);
        outline.At(x, y).a = std::max(outline.At(x, y).a, cover);
      }
    }
  };
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      const float alpha = At(x, y).a;
      if (alpha < kOutlinedAlpha) continue;
      // Solid beneath the shape too, so no gap shows through its soft edge.
      outline.At(x, y).a = 1;
      const float around = std::min({Read(x - 1, y).a, Read(x + 1, y).a, Read(x, y - 1).a, Read(x, y + 1).a});
      // Only pixels with a fainter neighbour stamp a disc, as the discs of inner ones would add
      // nothing. Adding the alpha lets the outline follow a smoothed edge.
      if (around < alpha) stampDisc({x, y}, width + alpha);
    }
  }
  outline.Paint(color, color);
  AddBehind(std::move(outline));
}

void Picture::AddShadow(glm::vec2 offset, float blur, Rgba color) {
  Picture shadow(size_);
  shadow.Draw(*this, glm::mat3(1, 0, 0, 0, 1, 0, offset.x, offset.y, 1));
  shadow.Paint(color, color);
  // Blurred after colouring and before it goes behind, so the shape itself stays sharp.
  shadow.Blur(blur);
  AddBehind(std::move(shadow));
}

}  // namespace bake
