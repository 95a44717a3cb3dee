/*
 * Walks protobuf's wire format with the library's coded stream, handing out views into the
 * caller's buffer, and builds the same format by appending varints.
 */
#include "server/core/wire_fields.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace WireFields {
namespace {

using Wire = google::protobuf::internal::WireFormatLite;

void AppendVarint(std::string& bytes, uint64_t value) {
  // Seven bits go out at a time, lowest first, the high bit marking that more follow: 300 becomes
  // AC 02.
  for (; value >= 0x80; value >>= 7) bytes += static_cast<char>((value & 0x7f) | 0x80);
  bytes += static_cast<char>(value);
}

}  // namespace

// Fields before a malformed one have already been told when this returns false.
bool ForEachBytes(std::string_view record, const std::function<void(int number, std::string_view value)>& field) {
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(record.data()),
                                               static_cast<int>(record.size()));
  while (const uint32_t tag = input.ReadTag()) {
    if (Wire::GetTagWireType(tag) != Wire::WIRETYPE_LENGTH_DELIMITED) {
      if (!Wire::SkipField(&input, tag)) return false;
      continue;
    }
    uint32_t length = 0;
    if (!input.ReadVarint32(&length)) return false;
    const auto at = static_cast<size_t>(input.CurrentPosition());
    // Comparing with the bytes left, not adding to the position, keeps a huge length from
    // wrapping.
    if (length > record.size() - at || !input.Skip(static_cast<int>(length))) return false;
    field(Wire::GetTagFieldNumber(tag), record.substr(at, length));
  }
  // ReadTag gives 0 at the end but also for a bad tag; this tells them apart.
  return input.ConsumedEntireMessage();
}

void AppendNumber(std::string& record, int number, uint64_t value) {
  AppendVarint(record, Wire::MakeTag(number, Wire::WIRETYPE_VARINT));
  AppendVarint(record, value);
}

void AppendBytes(std::string& record, int number, std::string_view value) {
  // "abc" as field 2 becomes 12 03, then its three bytes.
  AppendVarint(record, Wire::MakeTag(number, Wire::WIRETYPE_LENGTH_DELIMITED));
  AppendVarint(record, value.size());
  record += value;
}

}  // namespace WireFields
