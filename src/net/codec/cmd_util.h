// What is known about a command id beyond its name in cmd.proto.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace CmdUtil {

/// For a request its default log label; for a reply the name of its body, or "NULL".
const std::map<int, std::string>& ContentDic();

/// The id under which a request is answered; nothing for a number that is no request.
std::optional<int> ReplyOf(int request);

}  // namespace CmdUtil
