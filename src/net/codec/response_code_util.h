// The name and description of each reply code, for logs and the reconnect screen.
#pragma once

#include <map>
#include <string>

namespace ResponseCodeUtil {

struct Content {
  std::string name;
  std::string description;
};

/// One entry for each `network::Status`.
const std::map<int, Content>& ContentDic();

/// A code that the table lacks is named by its number.
Content Describe(int code);

}  // namespace ResponseCodeUtil
