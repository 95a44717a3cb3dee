/*
 * Bakes two text files, a fixed one and one given by the test, and checks the joined table or the
 * error text. Bake returns either of them as a string, so a test matches success and failure in
 * the same way.
 */
#include <gmock/gmock.h>

#include "bake/steps.h"
#include "platform/folders.h"
#include "support/temp_data_folder.h"

namespace bake {
namespace {

class TextStepTest : public testing::Test, private TempDataFolder {
 protected:
  /// The baked table, or the error.
  std::string Bake(std::string_view lines) {
    const Path root = ::Folders::Data();
    ReplaceFile(root / "texts" / "a.tsv", "# Comment\n5\tFive\t五\n");
    ReplaceFile(root / "texts" / "b.tsv", lines);
    Context context({.content = root, .pack = root / "pack", .cache = root / "cache"});
    try {
      BakeTexts(context);
    } catch (const Error& error) {
      return error.what();
    }
    return ReadFile(context.Pack() / context.Outputs().at(0).file);
  }
};

TEST_F(TextStepTest, JoinsTheFilesInOrderOfId) {
  // The row of b.tsv comes first because 2 < 5. The blank line and the "\r" are dropped, a written
  // \n becomes a line break, and the languages may order placeholders differently. {{3}} is an
  // escaped brace, so the Chinese text need not repeat it.
  EXPECT_EQ(Bake("\n2\t{0:D2}\\n{1} {{3}}\t{1}{0}\r\n"),
            R"([{"textDic":{"English":"{0:D2}\n{1} {{3}}","Chinese":"{1}{0}"},"id":2},)"
            R"({"textDic":{"English":"Five","Chinese":"五"},"id":5}])");
}

TEST_F(TextStepTest, NamesTheLineOfAFault) {
  const std::pair<std::string, std::string> cases[] = {
      {"5\tAgain\t又", "a.tsv:2"},
      {"6\tAlone", "has no Chinese"},
      {"6\t\t空", "has no English"},
      {"6\t{0} of {1}\t{0}", "other placeholders"},
      {"6 Blanks 空格", "expected a text id"},
  };
  for (const auto& [line, fault] : cases) {
    EXPECT_THAT(Bake("\n\n" + line), testing::AllOf(testing::HasSubstr("b.tsv:3"), testing::HasSubstr(fault)));
  }
}

TEST_F(TextStepTest, ALayoutMustNameTextsThatExist) {
  ReplaceFile(::Folders::Data() / "layouts" / "shop.xml", "<Box>\n<Label text='200000001'/></Box>");
  EXPECT_THAT(Bake(""), testing::HasSubstr("shop.xml:2: error: there is no text 200000001"));
  // The layout is still there; only the new row makes the same bake succeed.
  EXPECT_THAT(Bake("200000001\tBuy\t购买"), testing::StartsWith("["));
}

}  // namespace
}  // namespace bake
