/*
 * Bakes a single MapObject row against different object lines and checks that BakeArt throws an
 * error naming the file and line to mend. Each case replaces plants.xml and bakes with a new
 * Context.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/steps.h"

namespace bake {
namespace {

TEST(BakeObjects, NamesTheLineOfAnObjectThatCannotBeShown) {
  const Path root = Path(testing::TempDir()) / ("vuzi-objects-" + std::to_string(getpid()));
  ReplaceFile(root / "content/tables/MapObject.json", "[\n{\"id\": 100101, \"area\": [1, 1]}\n]");
  const std::pair<const char*, const char*> cases[] = {
      {"", "MapObject.json:2: error: 100101 has no line"},
      {R"(<Object id="100101"/>)", "plants.xml:2: error: 100101 has no picture"},
      {R"(<Object id="100101" figure="imp"/>)", "plants.xml:2: error: there is no figure 'imp'"},
      {R"(<Object id="100102" picture="x"/>)", "plants.xml:2: error: there is no MapObject row"},
      {"<Object id=\"100101\"/>\n<Object id=\"100101\"/>", "plants.xml:3: error: 100101 already has a line"},
  };
  for (const auto& [lines, fault] : cases) {
    ReplaceFile(root / "content/objects/plants.xml", std::string("<Objects>\n") + lines + "\n</Objects>");
    Context context({root / "content", root / "pack", root / "cache"});
    EXPECT_THAT([&] { BakeArt(context); }, testing::ThrowsMessage<Error>(testing::HasSubstr(fault)));
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace bake
