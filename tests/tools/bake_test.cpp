/*
 * Runs the bake steps on small content written to a temporary folder and inspects the pack that
 * comes out. Each test writes recipes, drawings or pictures, bakes, and then reads the sprite
 * list, the page and its blocks back, or searches the messages of the run. Repeated bakes within a
 * test share the cache and the pack, which is how the rebuilding of changed content is observed.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "bake/steps.h"
#include "engine/assets/bitmap.h"
#include "engine/assets/block_picture.h"
#include "platform/files.h"

namespace {

using testing::HasSubstr;

class BakeTest : public testing::Test {
 protected:
  struct Baked {
    // Takes coordinates relative to the sprite, counted from its top left corner on the page.
    Bitmap::Pixel At(int x, int y) const { return page.At(corner.x + x, corner.y + y); }

    Bitmap page;
    glm::ivec2 corner;
    /// What the sprite list says after the corner.
    std::string measures;
  };

  void Write(const std::string& file, std::string_view bytes) { Files::Write(folders.content / file, bytes); }

  bool Bake() {
    std::ostringstream stream;
    const std::array<bake::Step, 2> steps{{{"art", {"art"}, bake::BakeArt}, bake::CopyStep("layouts", "Layout")}};
    const bool succeeded = bake::RunSteps(steps, folders, "1", stream);
    // Replaces the messages of the run before, so an empty log after a second bake means that this
    // run reported nothing.
    log = stream.str();
    return succeeded;
  }

  Baked SpriteNamed(const std::string& name) const {
    const std::string list = Files::Read(folders.pack / "Atlas/A.txt");
    const std::string start = "sprite|" + name + "|0 ";
    std::istringstream line(list.substr(list.find(start) + start.size()));
    Baked sprite{Bitmap::Decode(Files::Read(folders.pack / "Texture/A-0.png")).value()};
    // Reads the corner, skips the blanks after it and keeps the rest of the line unparsed for
    // comparison as text.
    std::getline(line >> sprite.corner.x >> sprite.corner.y >> std::ws, sprite.measures);
    return sprite;
  }

  // Declared before `folders`, whose paths are built from it, because members are initialised in
  // order of declaration.
  Files::TempFolder root;
  bake::Folders folders{root / "content", root / "pack", root / "cache"};
  std::string log;
};

TEST_F(BakeTest, RunsOnlyWhatChangedAndDropsWhatIsGone) {
  // Sprite "a" stays the same in both recipes and only "b" varies, so a rebake should redo one
  // sprite.
  const auto recipes = [](std::string_view second) {
    return fmt::format(R"(<Sprites><Sprite name="a" emoji="🌱"/><Sprite name="b" emoji="{}"/></Sprites>)", second);
  };
  Write("art/A/icons.xml", recipes("🌳"));
  Write("layouts/shop/ShopUI.xml", "<Layouts/>");
  ASSERT_TRUE(Bake()) << log;
  EXPECT_EQ(Files::Read(folders.pack / "resIni.txt"), "A|Atlas\nA-0|Texture\nA-0|TextureBlocks\nShopUI|Layout\n");
  ASSERT_TRUE(Bake());
  EXPECT_EQ(log, "");

  const std::size_t cached = Files::List(folders.cache).size();
  Write("art/A/icons.xml", recipes("⭐"));
  ASSERT_TRUE(Bake());
  EXPECT_THAT(log, testing::Not(HasSubstr("layouts")));
  // The entries of the earlier bake stay in the cache, so the count grows by what was made anew
  // instead of staying level.
  EXPECT_EQ(Files::List(folders.cache).size(), cached + 3) << "one sprite, its page and the page's blocks";

  // The two deletions differ: a source that is gone takes its output with it, while an output that
  // is gone is made again from its unchanged source.
  Files::Delete(folders.content / "layouts/shop/ShopUI.xml");
  Files::Delete(folders.pack / "Atlas/A.txt");
  ASSERT_TRUE(Bake());
  EXPECT_FALSE(Files::Exists(folders.pack / "Layout/ShopUI.xml"));
  EXPECT_TRUE(Files::Exists(folders.pack / "Atlas/A.txt"));
}

TEST_F(BakeTest, PaintsDrawingsWithParametersAndLetsAPngReplaceARecipe) {
  Write("art/shared.xml", R"(<Sprites><Drawing name="tile" size="40 20" border="4" density="1" color="#f00">
    <rect width="{w*0.5}" height="{h}" fill="{color}"/></Drawing></Sprites>)");
  Write("art/A/tiles.xml", R"(<Sprites>
    <Sprite name="blue" use="tile" color="#00f" scale="-1 1" outline="4 #0f0"/>
    <Sprite name="shade_{i}" each="50..51" use="tile" color="#fff" base="#fff" tint="{base-50}"/>
    <Sprite name="real" use="tile" pivot="0.5 0"/></Sprites>)");
  Write("art/A/drawn.svg", R"(<svg viewBox="0 0 10 10" density="1"><rect width="10" height="5" fill="#ff0"/></svg>)");
  Bitmap art(80, 40);
  art.At(70, 30) = {1, 2, 3, 255};
  Write("art/A/real.png", art.EncodePng());
  ASSERT_TRUE(Bake()) << log;

  const Baked blue = SpriteNamed("blue");
  // The drawing fills the left half, x 0 to 20, and the scale of -1 mirrors it to x 20 to 40. The
  // outline of 4 then reaches left to x 16, so 17 is green and 10 stays clear.
  EXPECT_EQ(blue.At(30, 10), (Bitmap::Pixel{0, 0, 255, 255}));
  EXPECT_EQ(blue.At(17, 10), (Bitmap::Pixel{0, 255, 0, 255}));
  EXPECT_EQ(blue.At(10, 10).a, 0);
  EXPECT_EQ(SpriteNamed("shade_51").At(5, 5), (Bitmap::Pixel{128, 128, 128, 255}));
  EXPECT_EQ(SpriteNamed("drawn").At(5, 2), (Bitmap::Pixel{255, 255, 0, 255}));
  EXPECT_EQ(SpriteNamed("real").At(70, 30), art.At(70, 30));
  // The PNG supplies the 80 by 40 pixels, while the size of 40 by 20, the pivot and the border of
  // 4 still come from the recipe it replaces.
  EXPECT_EQ(SpriteNamed("real").measures, "80 40 40 20 0.5 0 4 4 4 4 100");

  // The blocks hold the same page, premultiplied, with its smaller levels.
  const std::optional<BlockPicture> blocks = BlockPicture::Parse(Files::Read(folders.pack / "TextureBlocks/A-0.bc3"));
  ASSERT_TRUE(blocks);
  ASSERT_EQ(blocks->Levels().size(), std::size_t{BlockPicture::kAtlasLevels});
  EXPECT_EQ(blocks->Levels()[0].width, blue.page.width);
  EXPECT_EQ(blocks->Levels()[1].height, blue.page.height / 2);
  const glm::ivec2 at = blue.corner + glm::ivec2(30, 10);
  // The point lies well inside the flat blue area, so its whole 4 by 4 block has one colour, and
  // pure blue survives the reduced colour depth of BC3 exactly.
  EXPECT_EQ(blocks->Decode(0).At(at.x, at.y), (Bitmap::Pixel{0, 0, 255, 255}));
}

TEST_F(BakeTest, NamesTheFileAndLineOfAFault) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(<Sprite name="good"/>)", "is taken by"},
      {R"(<Sprite name="a" use="nothing"/>)", "no drawing or sprite 'nothing'"},
      {R"(<Sprite name="a" use="a"/>)", "uses itself"},
      {R"(<Sprite name="a" emoji="🌱" scael="2"/>)", "'scael'"},
      {R"(<Sprite name="a" emoji="x"/>)", "the font has no 'x'"},
      {R"(<Sprite name="a" tint="#12"/>)", "no colour"},
      {R"(<Sprite name="a"><rect fill="{color}"/></Sprite>)", "no parameter 'color'"},
      {R"(<Sprite name="a" size="3000"/>)", "pixels across"},
      {R"(<Sprite name=a/>)", "attribute"},
  };
  for (const auto& [recipe, message] : cases) {
    Write("art/A/bad.xml", "<Sprites><Sprite name='good'/>\n" + recipe + "</Sprites>");
    EXPECT_FALSE(Bake()) << recipe;
    EXPECT_THAT(log, testing::AllOf(HasSubstr("bad.xml:2: error"), HasSubstr(message)));
  }
}

}  // namespace
