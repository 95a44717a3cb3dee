// What one connection may hold of a request: the longest body of each command, and the most entries of its lists.
#include "server/core/gateway/internal.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace Gateway::internal {

/// The longest body of a request whose message holds no list of messages or texts: its texts are names, notes, chat
/// lines and versions of some hundred bytes, and the text that a store gives a purchase is below.
constexpr size_t kPlainRequestBytes = 64 << 10;
/// The longest body of a request whose message holds lists: they name cells and objects of a map, no map has more than
/// 64 by 64 cells, and an object with its place and counters takes some 40 bytes. Reading costs the server some 0.1 ms
/// for each KiB of empty entries.
constexpr size_t kListRequestBytes = 64 * 64 * 64;
/// A store's proof of a purchase is text of its own making, of some KiB, which grows with the purchases of the device.
constexpr size_t kReceiptBytes = 256 << 10;

bool HoldsLists(const google::protobuf::Descriptor& message, std::set<const google::protobuf::Descriptor*>& seen) {
  if (!seen.insert(&message).second) return false;
  for (int i = 0; i < message.field_count(); ++i) {
    const google::protobuf::FieldDescriptor& field = *message.field(i);
    const bool entries = field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE ||
                         field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING;
    if (field.is_repeated() && entries) return true;
    if (field.message_type() && HoldsLists(*field.message_type(), seen)) return true;
  }
  return false;
}

/// The longest body that the client honestly sends with the command; a longer frame is cut off before it is read.
size_t MostRequestBytes(int command) {
  // Of the commands that the server knows alone: the peer chooses the command of a frame.
  static std::map<int, size_t> bounds;
  const auto known = bounds.find(command);
  if (known != bounds.end()) return known->second;
  if (command == cmd::PurchaseVerifyOrder) return bounds[command] = kReceiptBytes;
  const auto& requests = Registry::Get().requests;
  const auto request = requests.find(command);
  if (request == requests.end()) return kPlainRequestBytes;
  std::set<const google::protobuf::Descriptor*> seen;
  return bounds[command] = HoldsLists(*request->second, seen) ? kListRequestBytes : kPlainRequestBytes;
}

/// The most entries that the lists of one request hold, all lists and those within their entries together: one for
/// every cell of a map of 64 by 64, which no request names all of; the longest lists that the client sends name the
/// creatures of the camp, the mails or the events of a battle, some hundreds. What reading costs the server goes with
/// the entries rather than the bytes: 256 KiB of empty entries, 131,072 of them, held its thread 25 ms, and a few
/// connections that sent them over and over held a heartbeat back for hundreds of milliseconds.
constexpr size_t kMostEntries = 64 * 64;

/// Counts the entries of the message's lists as the wire holds them, without making them, until there are more than
/// `kMostEntries`. Bytes that do not read as the message end the count, and are left to the parser to refuse.
class EntryCount {
 public:
  explicit EntryCount(std::string_view body)
      : input_(reinterpret_cast<const uint8_t*>(body.data()), static_cast<int>(body.size())) {}

  /// Whether the body holds more entries than a request may.
  bool IsOver(const google::protobuf::Descriptor& message) {
    Walk(message, 0);
    return entries_ > kMostEntries;
  }

 private:
  using Wire = google::protobuf::internal::WireFormatLite;
  /// As deep as the parser reads.
  static constexpr int kDeepest = 100;

  /// False when the count is over or the bytes cannot be read.
  bool Walk(const google::protobuf::Descriptor& message, int depth) {
    while (const uint32_t tag = input_.ReadTag()) {
      const google::protobuf::FieldDescriptor* field = message.FindFieldByNumber(Wire::GetTagFieldNumber(tag));
      if (Wire::GetTagWireType(tag) != Wire::WIRETYPE_LENGTH_DELIMITED) {
        if (!Skip(tag)) return false;
        continue;
      }
      uint32_t length = 0;
      if (!input_.ReadVarint32(&length)) return false;
      if (!field) {
        if (!input_.Skip(static_cast<int>(length))) return false;
        continue;
      }
      const bool isMessage = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE;
      const bool isText = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING;
      if (field->is_repeated() && (isMessage || isText) && ++entries_ > kMostEntries) return false;
      if (!isMessage || depth >= kDeepest) {
        if (!input_.Skip(static_cast<int>(length))) return false;
        continue;
      }
      const auto limit = input_.PushLimit(static_cast<int>(length));
      if (!Walk(*field->message_type(), depth + 1) || !input_.ConsumedEntireMessage()) return false;
      input_.PopLimit(limit);
    }
    return true;
  }

  bool Skip(uint32_t tag) {
    uint64_t ignored = 0;
    switch (Wire::GetTagWireType(tag)) {
      case Wire::WIRETYPE_VARINT:
        return input_.ReadVarint64(&ignored);
      case Wire::WIRETYPE_FIXED64:
        return input_.Skip(8);
      case Wire::WIRETYPE_FIXED32:
        return input_.Skip(4);
      default:
        return false;  // groups, which no message of the game has
    }
  }

  google::protobuf::io::CodedInputStream input_;
  size_t entries_ = 0;
};

/// Whether the request's lists hold more entries than the client sends; only a body long enough to hold them is read.
bool HoldsTooManyEntries(const MsgData& request) {
  // Each entry takes two bytes at least.
  if (request.data.size() <= 2 * kMostEntries) return false;
  const auto& requests = Registry::Get().requests;
  const auto message = requests.find(request.cmd);
  return message != requests.end() && EntryCount(request.data).IsOver(*message->second);
}

}  // namespace Gateway::internal
