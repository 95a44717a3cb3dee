#include "engine/assets/assets.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "platform/files.h"
#include "support/engine_test.h"

namespace {

class AssetsTest : public EngineTest {
 protected:
  AssetsTest() {
    Files::Write(pack / "resIni.txt", "Shop|Layout\nShop|Atlas\nno separator\nShare|Atlas\n\nLate|Layout\n");
    Files::Write(pack / "Layout/Shop.xml", "built in");
    Files::Write(pack / "Layout/Late.xml", "after the empty line");
    Files::Write(pack / "Atlas/Shop.txt", Atlas({"coin", "cart"}, 10));
    Files::Write(pack / "Atlas/Share.txt", Atlas({"coin", "star"}, 20));
    Assets::Open(pack.Get());
  }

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
  EXPECT_EQ(Assets::LoadSprite("coin")->size.x, 10);
  EXPECT_EQ(Assets::LoadSprite("coin", "Share")->size.x, 20);
  EXPECT_EQ(Assets::LoadSprite("star"), Assets::LoadSprite("Share/star"));
  EXPECT_EQ(Assets::LoadSprite("star")->uv, (Rect{{0.1f, 0.6f}, {0.5f, 0.2f}}));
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
  EXPECT_EQ(Assets::LoadSprite("cart")->size.x, 10);
  EXPECT_EQ(oldCoin->size.x, 10);

  Assets::SetOverlay(nullptr);
  EXPECT_EQ(Assets::Read("Shop", "Layout"), "built in");
}

TEST_F(AssetsTest, AnAtlasSkipsItsEmptyEntriesAndKeepsTheRest) {
  const Files::TempFolder gaps;
  Files::Write(gaps / "resIni.txt", "Gaps|Atlas\n");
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

TEST(Bitmap, SurvivesBothFormatsAndRefusesOtherBytes) {
  Bitmap bitmap(16, 8);
  std::ranges::fill(bitmap.pixels, Bitmap::Pixel{200, 100, 50, 255});
  EXPECT_NEAR(Bitmap::Decode(bitmap.EncodeJpeg()).value().At(15, 7).r, 200, 4);
  bitmap.At(3, 1) = {1, 2, 3, 4};
  const std::string png = bitmap.EncodePng();
  EXPECT_EQ(Bitmap::Decode(png).value().pixels, bitmap.pixels);
  for (const std::string& bytes : {std::string(), std::string("<html>"), png.substr(0, 40)}) {
    EXPECT_FALSE(Bitmap::Decode(bytes));
  }
}

}  // namespace
