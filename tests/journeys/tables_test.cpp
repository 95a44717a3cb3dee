// The configuration tables in play: a hot update brings new rows without a new build, and a table that cannot be read
// is told of while the game starts all the same.

#include <fmt/format.h>

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/shop/shop_ui_ctrl.h"
#include "game/shop/vip_shop_ui_ctrl.h"
#include "packer/packer.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/backend.h"
#include "support/journey/launch.h"
#include "support/journey/world.h"
#include "support/log_capture.h"
#include "tables/table_data_mgr.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr int kEggOffer = 7;  // sold for diamonds on the VIP page
constexpr int kShippedPrice = 25;
/// The VIP page is next refreshed for free six hours after the journeys' clock starts, as the server would have it.
constexpr int64_t kVipRefreshSeconds = 6 * kSecondsPerHour;
constexpr int kUpdatedPrice = 12;

Account WithEggOffer() {
  return Account::PastTutorial().WithClearedCamp().AtLevel(8).Edited([](SavedGame& game) {
    data::RandomShopData& shop = *game.mutable_game()->mutable_shop()->mutable_rand();
    shop.clear_list();
    data::RandomShopItem& item = *shop.add_list();
    item.set_id(kEggOffer);
    item.set_maxcount(1);
    shop.set_expiretime(Backend::kStartUnixMs / kMsPerSecond + kVipRefreshSeconds);
  });
}

/// The price that the VIP page shows on its first offer.
std::string ShownPrice(Player& player, const std::string& shot) {
  player.Tap("shopButton");
  player.RunFor(1s);
  player.Tap("vipShopButton");
  player.RunFor(1s);
  const auto cells = UIMgr::GetUI<ShopUICtrl>()->GetNode().GetComponentsInChildren<VipShopItem>();
  EXPECT_FALSE(cells.empty());
  if (cells.empty()) return "";
  const std::string price = cells.front()->GetNode().FindDescendant("costText")->GetComponent<Label>()->Text();
  player.Shot(shot);
  player.Tap("ShopUI/closeButton");
  player.RunFor(1s);
  return price;
}

TEST(Tables, AHotUpdateChangesAPriceAndABrokenTableIsToldOfWhileTheGameStarts) {
  World world{WithEggOffer()};
  world.Play([](Player& player) {
    EXPECT_THAT(ShownPrice(player, "tables_shipped_price"), HasSubstr(std::to_string(kShippedPrice)));
  });

  const Files::TempFolder packs;
  const std::string shop = "Table/RandomShopTableData.json";
  const std::string attack = "Table/AttackTableData.json";
  for (const char* pack : {"shipped", "current"}) {
    Files::Write(packs / pack / "resIni.txt", "RandomShopTableData|Table\nAttackTableData|Table\n");
  }
  const std::string rows = Files::Read(Folders::Assets() / shop);
  Files::Write(packs / "shipped" / shop, rows);
  Files::Write(packs / "shipped" / attack, Files::Read(Folders::Assets() / attack));
  const std::string price = fmt::format("\"price\":{}", kShippedPrice);
  ASSERT_THAT(rows, HasSubstr(price));
  Files::Write(packs / "current" / shop, Strings::Replace(rows, price, fmt::format("\"price\":{}", kUpdatedPrice)));
  Files::Write(packs / "current" / attack, "[{\"onlineDuration\":");
  packer::PackUpdate(packs / "shipped", packs / "current", world.Server().DataFolder() / "resources");

  world.Server().FailWeb("versionInfo");
  world.Launch([](Player& player) {
    LogCapture log;
    player.AllowError("503");
    player.AllowError("Json返序列化AttackDataSet.Json文件不成功");
    player.AllowError("数据集AttackTableData在赋值时，源数据为空");
    WaitForStep(player, LaunchProgress::CheckResourceForUpdates);
    player.RunFor(600ms);
    player.Tap("confirmButton");
    player.RunFor(1s);
    player.Tap("updateAssetButton");
    EnterGame(player);
    EXPECT_THAT(log.Take(), Contains(HasSubstr("Json返序列化AttackDataSet.Json文件不成功")));
    EXPECT_TRUE(TableDataMgr::GetAllAttackTableData().empty());
    EXPECT_THAT(ShownPrice(player, "tables_updated_price"), HasSubstr(std::to_string(kUpdatedPrice)));
  });
}

}  // namespace
