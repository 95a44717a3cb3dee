// The shop model's lists, made from the purchase counters, and its prices.

#include "game/shop/shop_internal.h"
#include "support/ui/interface_test.h"
#include "tables/table_data_mgr.h"

namespace {

using testing::ElementsAre;

// Feeds purchase counts straight to the model's handler and reads back the lists it builds, as row
// ids.
class ShopModelTest : public InterfaceTest {
 protected:
  /// One counter for each Purchase row, as the purchase model hands them on.
  static void Deliver(const std::map<int, int>& bought) {
    std::vector<data::PurchaseItem> items;
    for (const auto& row : TableDataMgr::GetAllPurchaseTableData()) {
      data::PurchaseItem& item = items.emplace_back();
      item.set_purchaseid(row->id);
      // Rows not named in the argument are still sent, with a count of 0, so each delivery states
      // all the counts anew and earlier purchases must be repeated.
      if (const auto count = bought.find(row->id); count != bought.end()) item.set_buycount(count->second);
    }
    ShopModel::detail::Event_GetNewPurchaseDataHandler(items);
  }
  static std::vector<int> Listed(const std::vector<Ref<GiftPackStoreData>>& list) {
    std::vector<int> rows;
    for (const auto& entry : list) rows.push_back(entry->index);
    return rows;
  }
};

TEST_F(ShopModelTest, EachPeriodOffersItsFirstPackLeftAndItsLastOneSoldOut) {
  Deliver({{201, 1}});
  // With 201 bought its period moves on to 202, while 501 and 502 are listed side by side.
  EXPECT_THAT(Listed(ShopModel::GiftPackList()), ElementsAre(202, 301, 401, 501, 502));

  Deliver({{201, 1}, {202, 1}, {203, 2}, {301, 1}, {302, 1}, {303, 2}, {501, 1}});
  const auto& packs = ShopModel::GiftPackList();
  // All of 201 to 203 and 301 to 303 are used up, so the last of each stays on show; 501 simply
  // goes, as 502 is still left.
  EXPECT_THAT(Listed(packs), ElementsAre(203, 303, 401, 502));
  EXPECT_TRUE(packs[0]->IsSoldOut());
  EXPECT_FALSE(packs[2]->IsSoldOut());
}

TEST_F(ShopModelTest, TheDiamondStoreLeadsWithTheMonthCardsAndDropsASoldOneTimePack) {
  Deliver({});
  EXPECT_THAT(Listed(ShopModel::DiamondList()), ElementsAre(102, 101, 601, 602, 603, 604, 605, 606, 701));
  EXPECT_EQ(ShopModel::DiamondList()[0]->gear, 2);
  EXPECT_EQ(ShopModel::DiamondList()[1]->gear, 1);
  Deliver({{701, 1}});
  // Unlike the last pack of a period, 701 is not kept as sold out.
  EXPECT_THAT(Listed(ShopModel::DiamondList()), ElementsAre(102, 101, 601, 602, 603, 604, 605, 606));
}

TEST_F(ShopModelTest, PricesRiseToTheirCapsAndANoughtCapIsNone) {
  ShopTableData good;
  good.price = 100;
  good.costIncrease = 50;
  good.priceLimit = 220;
  EXPECT_EQ(ShopPrice(good, 0), 100);
  // 100 + 3 * 50 = 250, cut to the cap of 220.
  EXPECT_EQ(ShopPrice(good, 3), 220);
  good.priceLimit = 0;
  EXPECT_EQ(ShopPrice(good, 3), 250);

  // The cost starts at 10 and grows by 10 for each paid refresh up to 50, so the ninth costs no
  // more than the fourth.
  for (const auto& [paidRefreshes, price] : {std::pair{0, 10}, {1, 20}, {3, 40}, {4, 50}, {9, 50}}) {
    ShopModel::SetVipShoprefreshCount(paidRefreshes);
    EXPECT_EQ(ShopModel::GetCurrentRefreshCost(), price) << paidRefreshes;
  }
}

}  // namespace
