/*
 * Packs glyph pictures into records and finds them again. The constructor walks the records once
 * and notes where each begins; Find then copies the pixels out. Headers are stored as they lie in
 * memory, so writer and reader must agree on the byte order.
 */
#include "engine/text/glyph_file.h"

#include <cstring>

namespace {

/// Followed by the pixels.
struct RecordHeader {
  // This order is the file format: six fields of 2 bytes, 12 in all, with no gaps.
  uint16_t face, index;
  uint16_t width, height;
  int16_t left, top;

  GlyphKey Key() const { return {static_cast<Typeface>(face), index}; }
  size_t PixelBytes() const { return size_t{width} * height * Font::BytesPerPixel(Key().face); }
};

RecordHeader HeaderAt(const std::string& bytes, size_t offset) {
  RecordHeader header;
  // A record can begin at an odd offset after the pixels of another, where a pointer to the struct
  // would be misaligned.
  std::memcpy(&header, bytes.data() + offset, sizeof header);
  return header;
}

}  // namespace

std::string GlyphFile::NameOf(Typeface face) {
  return std::string(kName) + "-" + std::to_string(static_cast<int>(face));
}

std::string GlyphFile::EncodeRecord(GlyphKey key, const GlyphImage& image) {
  const RecordHeader header{static_cast<uint16_t>(key.face),    static_cast<uint16_t>(key.index),
                            static_cast<uint16_t>(image.width), static_cast<uint16_t>(image.height),
                            static_cast<int16_t>(image.left),   static_cast<int16_t>(image.top)};
  std::string record(reinterpret_cast<const char*>(&header), sizeof header);
  return record.append(image.pixels.begin(), image.pixels.end());
}

GlyphFile::GlyphFile(std::string bytes) : bytes_(std::move(bytes)) {
  for (size_t offset = 0; offset + sizeof(RecordHeader) <= bytes_.size();) {
    const RecordHeader header = HeaderAt(bytes_, offset);
    const size_t end = offset + sizeof header + header.PixelBytes();
    // A record cut off by the end is left out, and the walk stops there. Of two records with the
    // same key, the later counts.
    if (end <= bytes_.size()) offsets_[header.Key()] = offset;
    offset = end;
  }
}

std::optional<GlyphImage> GlyphFile::Find(GlyphKey key) const {
  const auto found = offsets_.find(key);
  if (found == offsets_.end()) return std::nullopt;
  const RecordHeader header = HeaderAt(bytes_, found->second);
  const char* pixels = bytes_.data() + found->second + sizeof header;
  return GlyphImage{header.width, header.height, header.left, header.top, {pixels, pixels + header.PixelBytes()}};
}
