/*
 * Checks how assets are found by name in a pack, how an overlay pack goes before the built-in one,
 * and how pictures survive being encoded and read back. The fixture writes a small pack into a
 * temporary folder and opens it as the global one; tests that change the pack's index open it
 * again for the change to count. Atlas lists lead to sprites, sprites to their page's texture, and
 * a texture to its packed blocks, if the index lists them. The picture tests at the end need no
 * pack and work on bytes in memory.
 */
#include "engine/assets/assets.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/block_picture.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "platform/files.h"
#include "support/engine_test.h"

namespace {

class AssetsTest : public EngineTest {
 protected:
  AssetsTest() {
    // The index is read up to its first empty line, so Late is not listed although its file
    // exists. The line without a separator is passed over, and Share after it still counts.
    Files::Write(pack / "resIni.txt", "Shop|Layout\nShop|Atlas\nno separator\nShare|Atlas\n\nLate|Layout\n");
    Files::Write(pack / "Layout/Shop.xml", "built in");
    Files::Write(pack / "Layout/Late.xml", "after the empty line");
    Files::Write(pack / "Atlas/Shop.txt", Atlas({"coin", "cart"}, 10));
    Files::Write(pack / "Atlas/Share.txt", Atlas({"coin", "star"}, 20));
    Assets::Open(pack.Get());
  }

  // Builds a list of one page of 100 x 100, with the same box on the page for each sprite. Only
  // the size differs between calls, so size.x tells which atlas a sprite came from.
  static std::string Atlas(std::initializer_list<const char*> sprites, int size) {
    std::string list = "page|Page|100 100\n";
    for (const char* name : sprites)
      list += fmt::format("sprite|{0}|0 10 20 40 40 {1} {1} 0.5 0 1 2 3 4 100\n", name, size);
    return list;
  }

  Files::TempFolder pack;
};

TEST_F(AssetsTest, FindsAssetsByNameAndReportsTheMissing) {
  EXPECT_EQ(Assets::Read("Shop", "Layout"), "built in");
  EXPECT_THAT(Assets::NamesIn("Atlas"), testing::ElementsAre("Shop", "Share"));
  // Both atlases hold a coin: without an atlas name the one listed first wins, here Shop.
  EXPECT_EQ(Assets::LoadSprite("coin")->size.x, 10);
  EXPECT_EQ(Assets::LoadSprite("coin", "Share")->size.x, 20);
  EXPECT_EQ(Assets::LoadSprite("star"), Assets::LoadSprite("Share/star"));
  // The box at 10, 20 of 40 x 40 on a page of 100 runs from 10/100 to 50/100 across. Upwards its
  // corners are swapped, 60/100 first and then 20/100.
  EXPECT_EQ(Assets::LoadSprite("star")->uv, (Rect{{0.1f, 0.6f}, {0.5f, 0.2f}}));
  // No error is expected for a sprite that is merely looked for, unlike the LoadSprite below.
  EXPECT_FALSE(Assets::FindSprite("moon"));

  ExpectError("Late");
  EXPECT_FALSE(Assets::Read("Late"));
  ExpectError("Shop/star");
  EXPECT_FALSE(Assets::LoadSprite("star", "Shop"));
}

TEST_F(AssetsTest, AnOverlayReplacesWhatItHoldsAndLeavesTheRest) {
  const Ref<Sprite> oldCoin = Assets::LoadSprite("coin");
  const Files::TempFolder update;
  Files::Write(update / "resIni.txt", "Shop|Layout\nShop|Atlas\n");
  Files::Write(update / "Layout/Shop.xml", "downloaded");
  Files::Write(update / "Atlas/Shop.txt", Atlas({"coin"}, 30));

  Assets::SetOverlay(std::make_shared<AssetPack>(update.Get()));
  EXPECT_EQ(Assets::Read("Shop", "Layout"), "downloaded");
  EXPECT_EQ(Assets::LoadSprite("coin")->size.x, 30);
  // The overlay's Shop has no cart, so the built-in Shop still supplies it: an overlay replaces
  // single sprites, not the whole atlas of that name.
  EXPECT_EQ(Assets::LoadSprite("cart")->size.x, 10);
  // A sprite held from before keeps its figures; the overlay shows in later loads.
  EXPECT_EQ(oldCoin->size.x, 10);

  Assets::SetOverlay(nullptr);
  EXPECT_EQ(Assets::Read("Shop", "Layout"), "built in");
}

TEST_F(AssetsTest, AnAtlasSkipsItsEmptyEntriesAndKeepsTheRest) {
  const Files::TempFolder gaps;
  Files::Write(gaps / "resIni.txt", "Gaps|Atlas\n");
  // The entry without a name stands between two good ones, after an empty line. Unlike the index,
  // an atlas list does not end there, so the star is still read.
  std::string list = Atlas({"coin"}, 10) + "\nsprite||0 10 20 40 40 10 10 0.5 0 1 2 3 4 100\n" + Atlas({"star"}, 20);
  Files::Write(gaps / "Atlas/Gaps.txt", list);

  ExpectError("预设中有图片为空Gaps");
  const Ref<SpriteAtlas> atlas = SpriteAtlas::Load(std::make_shared<AssetPack>(gaps.Get()), "Gaps");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->Sprites().size(), 2u);
  EXPECT_EQ(atlas->Find("coin")->size.x, 10);
  EXPECT_EQ(atlas->Find("star")->size.x, 20);
  EXPECT_FALSE(atlas->Find(""));
}

TEST_F(AssetsTest, APageTakesItsBlocksWhenTheyFitIt) {
  EXPECT_FALSE(Assets::LoadSprite("coin", "Shop")->texture->HasBlocks()) << "there are none yet";
  // The blocks are listed under the page's name from the atlas list, Page, not under the atlas's
  // name.
  Files::Write(pack / "resIni.txt", "Shop|Atlas\nShare|Atlas\nPage|TextureBlocks\n");

  const auto blocksOfPage = [&](std::string bytes) {
    Files::Write(pack / "TextureBlocks/Page.bc3", bytes);
    Assets::Open(pack.Get());
    const Ref<Texture> page = Assets::LoadSprite("coin", "Shop")->texture;
    // True for damaged blocks too: being listed is enough here, and the bytes are judged when
    // Blocks() asks for them.
    EXPECT_TRUE(page->HasBlocks());
    return page->Blocks();
  };
  EXPECT_TRUE(blocksOfPage(BlockPicture::Encode(Bitmap(100, 100), 1).Serialized()));
  // The second picture is sound in itself but half as high as the page of 100 x 100, so it is
  // refused as well.
  for (const std::string& bytes : {std::string("damaged"), BlockPicture::Encode(Bitmap(100, 50), 1).Serialized()}) {
    ExpectError("The packed atlas page Page cannot be read");
    EXPECT_FALSE(blocksOfPage(bytes));
  }
}

TEST(Bitmap, SurvivesBothFormatsAndRefusesOtherBytes) {
  Bitmap bitmap(16, 8);
  std::ranges::fill(bitmap.pixels, Bitmap::Pixel{200, 100, 50, 255});
  // JPEG is lossy, so one flat colour is compared within a margin. The odd pixel with its low
  // alpha is set afterwards, for PNG, which must return each pixel exactly.
  EXPECT_NEAR(Bitmap::Decode(bitmap.EncodeJpeg()).value().At(15, 7).r, 200, 4);
  bitmap.At(3, 1) = {1, 2, 3, 4};
  const std::string png = bitmap.EncodePng();
  EXPECT_EQ(Bitmap::Decode(png).value().pixels, bitmap.pixels);
  // A PNG's signature and header chunk take 33 bytes, so 40 bytes end inside the chunk that
  // follows.
  for (const std::string& bytes : {std::string(), std::string("<html>"), png.substr(0, 40)}) {
    EXPECT_FALSE(Bitmap::Decode(bytes));
  }
}

/// Opaque orange on the left, transparent on the right, and between them a fade of a hue that changes.
Bitmap Fading(int width, int height) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Falls by 16 a column: 255 at x = 12, 15 at 27, and 0 from 28 on. The clamp works on int,
      // before the cast could wrap a negative value. The colours below have no clamp, so keep y to
      // 50 and x to 31 at most.
      const auto share = static_cast<std::uint8_t>(std::clamp(255 - (x - 12) * 16, 0, 255));
      picture.At(x, y) =
          x < 12 ? Bitmap::Pixel{200, 120, 40, 255}
                 : Bitmap::Pixel{static_cast<std::uint8_t>(200 - y * 4), 120, static_cast<std::uint8_t>(x * 8), share};
    }
  }
  return picture;
}

TEST(BlockPicture, StaysCloseToThePremultipliedPictureAtEveryLevel) {
  const Bitmap picture = Fading(30, 18);
  const BlockPicture blocks = BlockPicture::Encode(picture, 4);
  std::vector<std::pair<int, int>> sizes;
  for (const BlockPicture::Level& level : blocks.Levels()) sizes.emplace_back(level.width, level.height);
  EXPECT_THAT(sizes, testing::ElementsAre(std::pair(30, 18), std::pair(15, 9), std::pair(7, 4), std::pair(3, 2)));

  // Blocks hold colour already multiplied by alpha, so the source is brought to that form before
  // it is compared, and then halved once for each further level.
  Bitmap expected = Premultiplied(picture);
  for (std::size_t level = 0; level < blocks.Levels().size(); ++level) {
    const Bitmap decoded = blocks.Decode(level);
    ASSERT_EQ(decoded.pixels.size(), expected.pixels.size());
    for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
      const Bitmap::Pixel got = decoded.pixels[i], wanted = expected.pixels[i];
      for (const auto channel : {&Bitmap::Pixel::r, &Bitmap::Pixel::g, &Bitmap::Pixel::b, &Bitmap::Pixel::a}) {
        EXPECT_NEAR(got.*channel, wanted.*channel, 32) << "level " << level << " pixel " << i;
      }
      // Colour above alpha would be blended in as light: a halo around every shape.
      EXPECT_LE(std::max({got.r, got.g, got.b}), got.a + 8) << "level " << level << " pixel " << i;
    }
    expected = Halved(expected);
  }
  const Bitmap full = blocks.Decode(0);
  // 200, 120, 40 become 24, 30, 5 in 5:6:5, and widened to 8 bits again these give 198, 121, 41.
  EXPECT_EQ(full.At(2, 2), (Bitmap::Pixel{198, 121, 41, 255})) << "a flat block, to the precision of 5:6:5";
  EXPECT_EQ(full.At(29, 17), (Bitmap::Pixel{})) << "what is transparent stays so";
}

TEST(BlockPicture, ReadsOnlyAWholePicture) {
  const std::string whole = BlockPicture::Encode(Fading(9, 5), 2).Serialized();
  // 16 bytes of header, then blocks of 4 x 4 with sizes rounded up: 9 x 5 takes 3 x 2 of them, and
  // the next level, 4 x 2, takes one.
  ASSERT_EQ(whole.size(), 16 + (3 * 2 + 1) * BlockPicture::kBlockBytes);
  const std::optional<BlockPicture> read = BlockPicture::Parse(whole);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Serialized(), whole);
  EXPECT_EQ(read->Levels()[1].width, 4);

  // Overwrites the level count, width and height at bytes 4, 8 and 12, lowest byte first, and
  // leaves the blocks as they are, so the header no longer fits them.
  const auto withHeader = [&](int levels, int width, int height) {
    std::string bytes = whole;
    for (int i = 0; i < 4; ++i) {
      bytes[4 + i] = static_cast<char>(levels >> (8 * i));
      bytes[8 + i] = static_cast<char>(width >> (8 * i));
      bytes[12 + i] = static_cast<char>(height >> (8 * i));
    }
    return bytes;
  };
  // A header cut short, a wrong tag, one byte too few or too many, and counts that do not match
  // the blocks. The last size would need 2 to the 36th blocks in its first level, more than 32
  // bits can count.
  const std::string damaged[] = {
      "",
      whole.substr(0, 15),
      "PNG " + whole.substr(4),
      whole.substr(0, whole.size() - 1),
      whole + '\0',
      withHeader(0, 9, 5),
      withHeader(3, 9, 5),
      withHeader(2, 0, 5),
      withHeader(2, -9, 5),
      withHeader(99, 9, 5),
      withHeader(2, 1 << 20, 1 << 20),
  };
  for (const std::string& bytes : damaged) EXPECT_FALSE(BlockPicture::Parse(bytes)) << testing::PrintToString(bytes);
}

}  // namespace
