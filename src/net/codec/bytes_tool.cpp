/*
 * Moves plain values between memory and a run of bytes. Readers shorten the caller's view from the
 * front, so calls in a row read fields in a row; writers append to a string. Every reader ends in
 * `ReadBytes`, which holds the one check of the length.
 */
#include "net/codec/bytes_tool.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace BytesTool {
namespace {

// Values are copied as they lie in memory, so on a big-endian machine the bytes would come out
// reversed.
static_assert(std::endian::native == std::endian::little);

template <class T>
T ReadValue(std::string_view& bytes) {
  T value;
  // Copied, as the bytes may lie at an address that is not aligned for `T`.
  std::memcpy(&value, ReadBytes(bytes, sizeof value).data(), sizeof value);
  return value;
}

template <class T>
void WriteValue(std::string& bytes, T value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::string_view ReadBytes(std::string_view& bytes, size_t count) {
  // Checked before the view moves, so a failed call leaves `bytes` as it was.
  if (count > bytes.size()) throw std::out_of_range("Unable to read beyond the end of the bytes.");
  const std::string_view front = bytes.substr(0, count);
  bytes.remove_prefix(count);
  // The result points into the caller's buffer and is valid as long as that is.
  return front;
}

uint8_t ReadByte(std::string_view& bytes) { return ReadValue<uint8_t>(bytes); }
char ReadChar(std::string_view& bytes) { return ReadValue<char>(bytes); }
std::string_view ReadChars(std::string_view& bytes) { return ReadBytes(bytes, 2); }
int16_t ReadInt16(std::string_view& bytes) { return ReadValue<int16_t>(bytes); }
int32_t ReadInt32(std::string_view& bytes) { return ReadValue<int32_t>(bytes); }
float ReadFloat(std::string_view& bytes) { return ReadValue<float>(bytes); }
bool ReadBoolean(std::string_view& bytes) { return ReadByte(bytes) != 0; }

std::string ReadString(std::string_view& bytes) {
  const int32_t count = ReadInt32(bytes);
  // A negative count must not reach `ReadBytes`, where it would turn into a huge size. If the text
  // is cut short, the four bytes of the count are already taken when the exception comes.
  return count < 1 ? std::string() : std::string(ReadBytes(bytes, count));
}

void Write(std::string& bytes, char value) { bytes += value; }
// Writes no count, so the reader must know the length; `WriteString` puts one in front.
void Write(std::string& bytes, std::string_view characters) { bytes += characters; }
void Write(std::string& bytes, int16_t value) { WriteValue(bytes, value); }
void Write(std::string& bytes, int32_t value) { WriteValue(bytes, value); }
void Write(std::string& bytes, float value) { WriteValue(bytes, value); }
void WriteBoolean(std::string& bytes, bool value) { bytes += static_cast<char>(value); }

void WriteString(std::string& bytes, std::string_view text) {
  Write(bytes, static_cast<int32_t>(text.size()));
  bytes += text;
}

}  // namespace BytesTool
