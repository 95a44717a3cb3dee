// Every request that the client's code sends has a handler on the server.

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <regex>
#include <set>

#include "net/codec/cmd_util.h"
#include "platform/files.h"
#include "support/server/test_server.h"

namespace {

/// The requests that the client's code names, by number and name. What it names that are no requests, such as the
/// pushes that it listens to, are left out.
std::map<int, std::string> RequestsOfTheClient() {
  const google::protobuf::FileDescriptor& commands = *cmd::AccessCmd_descriptor()->file();
  const std::regex named(R"(\bcmd::([A-Za-z0-9_]+))");
  std::map<int, std::string> requests;
  for (const Files::Path& file : Files::ListTree(Files::Path(VUZI_SOURCE_DIR) / "src")) {
    const std::string extension = file.extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string text = Files::Read(file);
    for (auto match = std::sregex_iterator(text.begin(), text.end(), named); match != std::sregex_iterator(); ++match) {
      const google::protobuf::EnumValueDescriptor* value = commands.FindEnumValueByName((*match)[1].str());
      if (value && CmdUtil::ReplyOf(value->number())) requests.emplace(value->number(), value->name());
    }
  }
  return requests;
}

TEST(Commands, EveryRequestThatTheClientSendsHasAHandler) {
  const std::map<int, std::string> requests = RequestsOfTheClient();
  ASSERT_GT(requests.size(), 100u);
  TestServer server;
  std::set<int> handled;
  const Json commands = server.Control("commands");
  for (const Json& command : commands.AsArray()) handled.insert(command.AsInt());
  for (const auto& [number, name] : requests) EXPECT_TRUE(handled.contains(number)) << name << " has no handler";
}

}  // namespace
