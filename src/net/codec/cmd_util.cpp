#include "net/codec/cmd_util.h"

#include <google/protobuf/descriptor.h>

#include <vector>

#include "cmd.pb.h"

namespace CmdUtil {
namespace {

using google::protobuf::EnumValueDescriptor;

/// Each family declares a reply right after its request.
std::map<int, const EnumValueDescriptor*> FindReplies() {
  std::map<int, const EnumValueDescriptor*> replies;
  const google::protobuf::FileDescriptor& file = *cmd::AccessCmd_descriptor()->file();
  for (int family = 0; family < file.enum_type_count(); ++family) {
    const google::protobuf::EnumDescriptor& values = *file.enum_type(family);
    for (int i = 0; i + 1 < values.value_count(); ++i) {
      const int id = values.value(i)->number();
      if (id % 2 == 1 && id != cmd::LinkError) replies[id] = values.value(i + 1);
    }
  }
  return replies;
}

const std::map<int, const EnumValueDescriptor*>& Replies() {
  static const auto replies = FindReplies();
  return replies;
}

/// Unless the table says otherwise, a reply carries the record of its own name or nothing.
std::string BodyName(const EnumValueDescriptor& reply) {
  return reply.file()->pool()->FindMessageTypeByName("network." + reply.name()) ? reply.name() : "NULL";
}

std::map<int, std::string> MakeTable() {
  std::map<int, std::string> table{
#define COMMAND(name, text) {cmd::name, text},
#include "net/codec/commands.def"
  };
  for (const auto& [request, reply] : Replies()) {
    if (table.contains(request)) table.try_emplace(reply->number(), BodyName(*reply));
  }
  return table;
}

}  // namespace

const std::map<int, std::string>& ContentDic() {
  static const auto table = MakeTable();
  return table;
}

namespace {

/// The reply of each request by its number, from the lowest, 0 for a number that is no request: asked for every answer
/// that the server sends.
struct ReplyTable {
  int lowest = 0;
  std::vector<int> replies;
};

ReplyTable MakeReplyTable() {
  ReplyTable table;
  if (Replies().empty()) return table;
  table.lowest = Replies().begin()->first;
  table.replies.resize(static_cast<size_t>(Replies().rbegin()->first - table.lowest + 1));
  for (const auto& [request, reply] : Replies()) {
    table.replies[static_cast<size_t>(request - table.lowest)] = reply->number();
  }
  return table;
}

}  // namespace

std::optional<int> ReplyOf(int request) {
  static const ReplyTable table = MakeReplyTable();
  const int64_t place = int64_t{request} - table.lowest;
  if (place < 0 || place >= std::ssize(table.replies)) return std::nullopt;
  const int reply = table.replies[static_cast<size_t>(place)];
  if (reply == 0) return std::nullopt;
  return reply;
}

}  // namespace CmdUtil
