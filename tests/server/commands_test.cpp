// Every request that the client's code sends has a handler on the server.

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <ranges>
#include <regex>
#include <set>

#include "net/codec/cmd_util.h"
#include "platform/files.h"
#include "support/server/test_server.h"

namespace {

/// Requests that the client's code names only in a function that nothing calls, by the function. The server refuses
/// them, since it could not check what they claim; once something calls the function, the request needs a handler.
const std::map<std::string, std::string> kNamedButNeverSent = {{"AddFloating", "SendAddedFloatingEvent"}};

std::vector<std::string> SourcesOfTheClient() {
  std::vector<std::string> texts;
  for (const Files::Path& file : Files::ListTree(Files::Path(VUZI_SOURCE_DIR) / "src")) {
    const std::string extension = file.extension().string();
    if (extension == ".cpp" || extension == ".h") texts.push_back(Files::Read(file));
  }
  return texts;
}

size_t CountIn(const std::vector<std::string>& texts, const std::regex& pattern) {
  size_t count = 0;
  for (const std::string& text : texts)
    count += std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator());
  return count;
}

/// The requests that the client's code names, by number and name. What it names that are no requests, such as the
/// pushes that it listens to, are left out.
std::map<int, std::string> RequestsOfTheClient(const std::vector<std::string>& texts) {
  const google::protobuf::FileDescriptor& commands = *cmd::AccessCmd_descriptor()->file();
  const std::regex named(R"(\bcmd::([A-Za-z0-9_]+))");
  std::map<int, std::string> requests;
  for (const std::string& text : texts) {
    for (auto match = std::sregex_iterator(text.begin(), text.end(), named); match != std::sregex_iterator(); ++match) {
      const google::protobuf::EnumValueDescriptor* value = commands.FindEnumValueByName((*match)[1].str());
      if (value && CmdUtil::ReplyOf(value->number())) requests.emplace(value->number(), value->name());
    }
  }
  return requests;
}

TEST(Commands, EveryRequestThatTheClientSendsHasAHandler) {
  const std::vector<std::string> texts = SourcesOfTheClient();
  const std::map<int, std::string> requests = RequestsOfTheClient(texts);
  ASSERT_GT(requests.size(), 100u);
  TestServer server;
  std::set<int> handled;
  const Json commands = server.Control("commands");
  for (const Json& command : commands.AsArray()) handled.insert(command.AsInt());
  for (const auto& [number, name] : requests) {
    const auto unsent = kNamedButNeverSent.find(name);
    if (unsent == kNamedButNeverSent.end()) {
      EXPECT_TRUE(handled.contains(number)) << name << " has no handler";
      continue;
    }
    // Named by its declaration and its definition alone.
    EXPECT_EQ(CountIn(texts, std::regex("\\b" + unsent->second + "\\(")), 2u) << unsent->second << " is called";
    EXPECT_FALSE(handled.contains(number)) << name << " is handled";
  }
  for (const auto& [name, function] : kNamedButNeverSent) {
    EXPECT_TRUE(std::ranges::count(requests | std::views::values, name) > 0) << name << " is no longer named";
  }
}

}  // namespace
