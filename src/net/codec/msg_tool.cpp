/*
 * Packs messages into frames of a header and a body, and cuts a stream of bytes back into
 * messages. `EncodeTo` fills in the length, and `DecodeWith` relies on it to find the end of each
 * frame. A frame may arrive in pieces: its beginning waits in `buffCache_` for the next call, so a
 * `MsgTool` must see the bytes of one stream in order. `AnnouncedBytes`, `UnfinishedHeader` and
 * `ReserveUnfinished` look at that waiting part.
 */
#include "net/codec/msg_tool.h"

#include <span>

#include "base/debug.h"
#include "net/codec/bytes_tool.h"

namespace {

using ByteMap = std::array<uint8_t, 256>;

/// What `totalLength` counts of the header: all but itself.
constexpr int kCountedHeaderBytes = MsgHeader::HEADER_LENGTH - sizeof(int32_t);

/// What the buffer of an unfinished frame keeps of its memory once a long frame has gone through it.
constexpr size_t kKeptBufferBytes = 64 << 10;

/// An odd factor makes this a permutation.
constexpr ByteMap ENCRYPT_MAP = [] {
  ByteMap map{};
  // 0 becomes 91 ^ 0x5a = 1, for example.
  for (size_t plain = 0; plain < map.size(); ++plain) map[plain] = static_cast<uint8_t>((plain * 167 + 91) ^ 0x5a);
  return map;
}();

constexpr ByteMap DECRYPT_MAP = [] {
  ByteMap map{};
  // The inverse of the map above: as 0 becomes 1 there, entry 1 is 0 here. Each entry is written
  // once, because no two plain bytes share a result.
  for (size_t plain = 0; plain < map.size(); ++plain) map[ENCRYPT_MAP[plain]] = static_cast<uint8_t>(plain);
  return map;
}();

void Substitute(std::string& bytes, const ByteMap& map) {
  // The cast comes first, since a `char` can be negative and would then index outside the map.
  for (char& byte : bytes) byte = static_cast<char>(map[static_cast<uint8_t>(byte)]);
}

// Numbers in the header are big-endian, while `BytesTool` is little-endian. Swapping twice gives
// the value back, so reading and writing share these.
int32_t Swapped(int32_t value) { return static_cast<int32_t>(__builtin_bswap32(value)); }
int16_t Swapped(int16_t value) { return static_cast<int16_t>(__builtin_bswap16(value)); }

}  // namespace

// Takes the view by value, so the caller's view does not move. The fields fill 4 + 2 + 4 + 1 + 4 +
// 2 = 17 bytes, and callers here check for a whole header first, as the readers throw on fewer.
MsgHeader MsgHeader::Parse(std::string_view bytes) {
  MsgHeader header;
  header.totalLength = Swapped(BytesTool::ReadInt32(bytes));
  BytesTool::ReadChars(bytes).copy(header.flag.data(), header.flag.size());
  header.cmd = Swapped(BytesTool::ReadInt32(bytes));
  header.encryptCode = BytesTool::ReadByte(bytes);
  header.flow = Swapped(BytesTool::ReadInt32(bytes));
  header.responseCode = Swapped(BytesTool::ReadInt16(bytes));
  return header;
}

std::string MsgHeader::GetBytes() const {
  std::string bytes;
  AppendTo(bytes);
  return bytes;
}

// The order and widths must match those in `Parse`.
void MsgHeader::AppendTo(std::string& bytes) const {
  BytesTool::Write(bytes, Swapped(totalLength));
  BytesTool::Write(bytes, std::string_view(flag.data(), flag.size()));
  BytesTool::Write(bytes, Swapped(cmd));
  BytesTool::Write(bytes, static_cast<char>(encryptCode));
  BytesTool::Write(bytes, Swapped(flow));
  BytesTool::Write(bytes, Swapped(responseCode));
}

size_t MsgHeader::BodyBytes() const {
  // A length of 113 means 113 - 13 = 100 bytes of body. One below 13, even a negative one, counts
  // as an empty body instead of wrapping to a huge size.
  return static_cast<size_t>(std::max(totalLength, kCountedHeaderBytes) - kCountedHeaderBytes);
}

std::string MsgData::ToString() const { return Format("cmd:{0}, flow:{1}", cmd, flow); }

std::string MsgTool::Encode(MsgHeader header, std::string_view data, bool encrypt) {
  std::string frame;
  EncodeTo(frame, header, data, encrypt);
  return frame;
}

// Appends one frame, so several can be gathered in one string. `data` must not point into
// `frames`, whose memory may move when it grows.
void MsgTool::EncodeTo(std::string& frames, MsgHeader header, std::string_view data, bool encrypt) {
  header.totalLength = kCountedHeaderBytes + static_cast<int32_t>(data.size());
  if (encrypt) {
    header.encryptCode = 0;
    // Taken from the plain bytes, modulo 256, so that they and the code add up to 0: the bytes 1
    // and 2 give 253.
    for (const char byte : data) header.encryptCode -= static_cast<uint8_t>(byte);
  }
  frames.reserve(frames.size() + MsgHeader::HEADER_LENGTH + data.size());
  header.AppendTo(frames);
  // Marks where this body starts, so that the header and any earlier frames are not substituted.
  const size_t body = frames.size();
  frames += data;
  if (encrypt) {
    for (char& byte : std::span(frames).subspan(body))
      byte = static_cast<char>(ENCRYPT_MAP[static_cast<uint8_t>(byte)]);
  }
}

size_t MsgTool::AnnouncedBytes() const {
  if (buffCache_.size() < MsgHeader::HEADER_LENGTH) return buffCache_.size();
  const int32_t counted = MsgHeader::Parse(buffCache_).totalLength;
  // The full size of the waiting frame once its header is known: 40 bytes held and a length of 113
  // give 4 + 113 = 117. The length field does not count its own 4 bytes.
  return std::max(buffCache_.size(), sizeof(int32_t) + static_cast<size_t>(std::max(counted, kCountedHeaderBytes)));
}

std::optional<MsgHeader> MsgTool::UnfinishedHeader() const {
  if (buffCache_.size() < MsgHeader::HEADER_LENGTH) return std::nullopt;
  return MsgHeader::Parse(buffCache_);
}

void MsgTool::ReserveUnfinished() {
  // Makes room for the whole frame at once, so that its further pieces don't make the buffer grow
  // again and again.
  if (const auto header = UnfinishedHeader()) buffCache_.reserve(MsgHeader::HEADER_LENGTH + header->BodyBytes());
}

std::vector<MsgData> MsgTool::Decode(std::string_view bytes, bool decrypt) {
  std::vector<MsgData> frames;
  DecodeWith(bytes, decrypt, frames);
  return frames;
}

size_t MsgTool::DecodeInto(std::string_view bytes, std::deque<MsgData>& frames, bool decrypt) {
  return DecodeWith(bytes, decrypt, frames);
}

template <class Frames>
size_t MsgTool::DecodeWith(std::string_view bytes, bool decrypt, Frames& frames) {
  // Speaks of the latest call alone.
  lostSync_ = false;
  // Bytes that follow no unfinished frame are read where they lie: a crowd's frames mostly come whole.
  const bool kept = !buffCache_.empty();
  if (kept) buffCache_ += bytes;
  // May point into `buffCache_`, which must therefore stay untouched until the loop is over.
  std::string_view rest = kept ? std::string_view(buffCache_) : bytes;
  size_t count = 0;
  while (rest.size() >= MsgHeader::HEADER_LENGTH) {
    const MsgHeader header = MsgHeader::Parse(rest);
    if (header.flag != MsgHeader::FLAG) {
      if (logsLostSync_) {
        Debug::Log(Format("{0},{1}", header.flag[0], header.flag[1]));
        Debug::LogError("校验码 'Q''V'验证失败");
      }
      lostSync_ = true;
      // Without the flag there is no telling where the next frame starts, so all remaining bytes
      // are dropped. Frames already read in this call are kept.
      rest = {};
      break;
    }
    const size_t bodyLength = header.BodyBytes();
    // The header is still part of `rest`, so it is kept with the beginning of the body and parsed
    // again next time. The subtraction can't wrap, as the loop has checked for a whole header.
    if (rest.size() - MsgHeader::HEADER_LENGTH < bodyLength) break;
    rest.remove_prefix(MsgHeader::HEADER_LENGTH);
    std::string body(BytesTool::ReadBytes(rest, bodyLength));
    if (decrypt) Substitute(body, DECRYPT_MAP);
    frames.push_back({header.cmd, header.flow, std::move(body), header.responseCode});
    ++count;
  }
  if (kept) {
    // `rest` is the end of the buffer, so what precedes it has been used: with 150 bytes and 33
    // left, the first 117 go.
    buffCache_.erase(0, buffCache_.size() - rest.size());
  } else {
    // The remainder is copied, since the caller's bytes need not outlast the call.
    buffCache_.assign(rest);
  }
  // So that a connection that has once sent a long frame does not hold its memory for the rest of its life.
  if (buffCache_.capacity() > kKeptBufferBytes && buffCache_.size() <= kKeptBufferBytes) buffCache_.shrink_to_fit();
  return count;
}
