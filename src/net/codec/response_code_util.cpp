/*
 * Expands the entries of `response_codes.def` into one map, built on the first lookup and kept;
 * each name there must also exist as a `network::Status` value.
 */
#include "net/codec/response_code_util.h"

#include "network.pb.h"

namespace ResponseCodeUtil {

const std::map<int, Content>& ContentDic() {
  static const std::map<int, Content> table{
#define STATUS(name, description) {network::Status##name, {"Status" #name, description}},
#include "net/codec/response_codes.def"
  };
  return table;
}

Content Describe(int code) {
  const auto found = ContentDic().find(code);
  return found != ContentDic().end() ? found->second : Content{std::to_string(code), "未知错误码"};
}

}  // namespace ResponseCodeUtil
