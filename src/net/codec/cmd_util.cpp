#include "net/codec/cmd_util.h"

#include <google/protobuf/descriptor.h>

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

std::optional<int> ReplyOf(int request) {
  const auto found = Replies().find(request);
  if (found == Replies().end()) return std::nullopt;
  return found->second->number();
}

}  // namespace CmdUtil
