// What the built-in index tells of its folders.
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "resources/res_mgr.h"
#include "support/engine_test.h"

namespace {

using BuiltInIndex = EngineTest;

TEST_F(BuiltInIndex, AFolderListsTheNamesWhoseLastLineIsThereOnceInTheirOrder) {
  Files::TempFolder pack;
  // Shop has two Atlas lines and is listed once, at its first place. The last line of Moved puts
  // it in Layout, so Atlas loses it. Late follows the empty line and is not listed.
  Files::Write(pack / "resIni.txt", "Shop|Atlas\nMoved|Atlas\nShare|Atlas\nMoved|Layout\nShop|Atlas\n\nLate|Atlas");
  Assets::Open(pack.Get());
  EXPECT_THAT(ResMgr::GetAssetsByDirectoryPath("Atlas"), testing::ElementsAre("Shop", "Share"));
  EXPECT_THAT(ResMgr::GetAssetsByDirectoryPath("Layout"), testing::ElementsAre("Moved"));
  EXPECT_TRUE(ResMgr::GetAssetsByDirectoryPath("Table").empty());
}

}  // namespace
