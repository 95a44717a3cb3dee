/*
 * Converts between encoded images and RGBA pixels by way of SDL surfaces. Both readers wrap the
 * bytes in a stream, let SDL_image make a surface, and end in ToBitmap, which gives nothing for a
 * null surface. Both writers hand Encode a codec call, and Encode throws when it fails.
 */
#include "engine/assets/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

constexpr int kPixelBytes = sizeof(Bitmap::Pixel);

/// The codecs set themselves up on first use, which is not safe from two threads at once.
void InitCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The stream reads the caller's bytes in place, so they must outlive it. SDL gives null for empty
// input.
Stream Reading(std::string_view bytes) { return Stream(SDL_RWFromConstMem(bytes.data(), std::ssize(bytes))); }

std::optional<Bitmap> ToBitmap(const Surface& loaded) {
  const Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  if (!rgba) return std::nullopt;
  Bitmap bitmap(rgba->w, rgba->h);
  // The surface may pad its rows while the bitmap's are packed, so both pitches are passed: a
  // width of 3 means 12 bytes per bitmap row.
  SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                    bitmap.pixels.data(), bitmap.width * kPixelBytes);
  return bitmap;
}

/// Runs a codec's writer over the bitmap and collects what it writes.
std::string Encode(const Bitmap& bitmap, auto write) {
  InitCodecs();
  // The surface borrows the bitmap's pixels without copying, and freeing it leaves them alone.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Bitmap::Pixel*>(bitmap.pixels.data()),
                                                           bitmap.width, bitmap.height, kPixelBytes * 8,
                                                           bitmap.width * kPixelBytes, SDL_PIXELFORMAT_RGBA32));
  std::string bytes;
  SDL_RWops sink{};
  // The callbacks are plain function pointers and cannot capture, so the output string travels in
  // the stream's user data.
  sink.hidden.unknown.data1 = &bytes;
  sink.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
  sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not of bytes.
    return count;
  };
  if (!surface || write(surface.get(), &sink) != 0) throw std::runtime_error(SDL_GetError());
  return bytes;
}

}  // namespace

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
  InitCodecs();
  const Stream stream = Reading(bytes);
  if (!stream) return std::nullopt;
  // The kind is judged by content. Each check puts the stream back where it was, so the next check
  // or the loader starts from the beginning.
  if (IMG_isPNG(stream.get())) return ToBitmap(Surface(IMG_LoadPNG_RW(stream.get())));
  if (IMG_isJPG(stream.get())) return ToBitmap(Surface(IMG_LoadJPG_RW(stream.get())));
  return std::nullopt;
}

std::optional<Bitmap> Bitmap::FromSvg(std::string_view svg) {
  const Stream stream = Reading(svg);
  return stream ? ToBitmap(Surface(IMG_LoadSVG_RW(stream.get()))) : std::nullopt;
}

std::string Bitmap::EncodePng() const {
  // The 0 stops SDL_image from closing the sink, which lives on Encode's stack and has no close
  // function.
  return Encode(*this, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

std::string Bitmap::EncodeJpeg(int quality) const {
  return Encode(*this,
                [=](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}
