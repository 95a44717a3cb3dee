// The limited-time and VIP shops on the server: what each purchase and refresh may charge.

#include "support/server/test_server.h"

namespace {

// The price is given as a positive number and negated here, since the message carries what the
// player gives up: Purchase(data::TimedShop, 1, 50, 2) sends money -50 and, apart from it, 2
// diamonds in place of the missing gold.
network::ShopBuyItemEvent Purchase(data::ShopType type, uint32_t id, int paid, uint32_t diamonds = 0) {
  network::ShopBuyItemEvent event;
  event.set_type(type);
  event.set_id(id);
  event.mutable_supplies()->set_variable(data::VariableMoney);
  event.mutable_supplies()->set_count(-paid);
  event.set_diamondreplacecount(diamonds);
  return event;
}

TEST(Shops, ALimitedOfferSellsToItsLimitAndTheBonusOnlyAfterTheRest) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial()
                                          .With(data::VariableMoney, 100)
                                          .With(data::VariableDiamond, 50)
                                          .Edited([](SavedGame& game) {
                                            auto& slots = *game.mutable_game()->mutable_shop()->mutable_limit();
                                            // Each pair is a slot and the row it offers. Slot and
                                            // row differ past the first, so id 9 below can only
                                            // mean the row in slot 5. Slot 1 sells twice, the
                                            // others once.
                                            for (const auto& [slot, row] : {std::pair{1u, 1u}, {2u, 3u}, {5u, 9u}}) {
                                              (*slots.mutable_list())[slot].set_id(row);
                                              (*slots.mutable_list())[slot].set_maxcount(slot == 1 ? 2 : 1);
                                            }
                                            slots.set_expiretime(2'000'000'000);
                                          }));
  // Reads the save anew at each call, so it shows what the last purchase left.
  const auto money = [&] { return static_cast<int>(ann.Saved().game().currencymaterial().money()); };
  EXPECT_EQ(ann.Try(cmd::BuyShopItem, Purchase(data::TimedShop, 1, 50)), 0);
  EXPECT_EQ(money(), 50);
  // The second costs 60: all the gold goes, and the diamonds stand in for the rest at their price.
  EXPECT_EQ(ann.Try(cmd::BuyShopItem, Purchase(data::TimedShop, 1, 50, 1)), network::StatusDiamondNotMatch);
  // The 50 gold left falls 10 short of 60, and 2 diamonds cover exactly that. The balance of 48
  // also shows that the refused try with 1 diamond took nothing.
  EXPECT_EQ(ann.Try(cmd::BuyShopItem, Purchase(data::TimedShop, 1, 50, 2)), 0);
  EXPECT_EQ(money(), 0);
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 48);
  EXPECT_EQ(ann.Try(cmd::BuyShopItem, Purchase(data::TimedShop, 1, 0, 7)), network::StatusPurchaseCountLimit);
  // Row 9 has not been sold yet, but it is refused with the same status while the offer in slot 2
  // is unsold.
  EXPECT_EQ(ann.Try(cmd::BuyShopItem, Purchase(data::TimedShop, 9, 0)), network::StatusPurchaseCountLimit);
  EXPECT_EQ(ann.Saved().game().shop().limit().list().at(1).purchasedcount(), 2);
}

TEST(Shops, AVipRefreshChargesTheStoredPriceAndTheFreeOneWaitsForItsTime) {
  TestServer server;
  // Enough for one refresh at 10, which leaves 15, but not for the next at 20.
  const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariableDiamond, 25));
  // The login rolls the shop, with the free refresh in the future.
  ann.Ask<network::GetLoginDataResponse>(cmd::GetGameInfo);
  ASSERT_FALSE(ann.Saved().game().shop().rand().list().empty());
  network::RefreshRandomShopDataEvent refresh;
  refresh.set_type(network::RefreshRandomShopDataTypeFree);
  EXPECT_EQ(ann.Try(cmd::RefreshRandomShop, refresh), network::StatusTimeError);

  refresh.set_type(network::RefreshRandomShopDataTypeSpendDiamond);
  refresh.set_spenddiamond(1);
  EXPECT_EQ(ann.Try(cmd::RefreshRandomShop, refresh), network::StatusNotMatchMaterial);
  // This message takes the price as a positive number, unlike the purchases above.
  refresh.set_spenddiamond(10);
  EXPECT_EQ(ann.Try(cmd::RefreshRandomShop, refresh), 0);
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 15);
  refresh.set_spenddiamond(20);
  EXPECT_NE(ann.Try(cmd::RefreshRandomShop, refresh), 0);
  // The refused refresh is not counted either.
  EXPECT_EQ(ann.Saved().game().shop().rand().diamondrefreshcount(), 1);

  server.Advance(std::chrono::hours(7));
  refresh.set_type(network::RefreshRandomShopDataTypeFree);
  EXPECT_EQ(ann.Try(cmd::RefreshRandomShop, refresh), 0);
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 15);
}

}  // namespace
