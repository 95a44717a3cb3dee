// The lottery, the custom packages and the binding gift on the server.

#include "recharge.pb.h"
#include "support/server/test_server.h"

namespace {

using namespace std::chrono_literals;

// As the constant table has them.
constexpr int kDrawsOfMany = 6, kPriceOfMany = 160, kLuckThreshold = 20;
// The test moves the clock by exactly this much, so the free draw must open at the end of the
// cooldown and not only after it.
constexpr auto kFreeDrawCooldown = 24h;

// The count goes in as given, so a caller passes a price as a negative number: -160 diamonds or -6
// tickets for a draw of six.
network::PlayLotteryEvent Draw(network::LotteryPlayType type, data::Variable currency, int count) {
  network::PlayLotteryEvent event;
  event.set_type(type);
  event.mutable_supplies()->set_variable(currency);
  event.mutable_supplies()->set_count(count);
  return event;
}

// Only the flag is set. The type and the price stay at their defaults, as nothing is paid.
network::PlayLotteryEvent FreeDraw() {
  network::PlayLotteryEvent event;
  event.set_free(true);
  return event;
}

// Adds up the counts and not the entries, because equal objects share one entry: counts of 2 and 4
// make 6 objects, not 2. Currencies are listed in the material map and are not counted here.
int Objects(const data::RewardData& reward) {
  int objects = 0;
  for (const auto& [id, count] : reward.floating().list()) objects += static_cast<int>(count);
  return objects;
}

TEST(Lottery, ADrawPaysItsOwnPriceOnceAndTheFreeDrawWaitsForItsCooldown) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariableDiamond, 1000));
  const int many = kDrawsOfMany;
  const int price = kPriceOfMany;
  const auto consecutive = network::LotteryPlayTypeConsecutive;
  EXPECT_NE(ann.Try(cmd::PlayLottery, Draw(consecutive, data::VariableDiamond, -1)), 0) << "a cheap multi draw";
  EXPECT_NE(ann.Try(cmd::PlayLottery, Draw(consecutive, data::VariableLottery, -many)), 0) << "tickets not held";

  const auto reply =
      ann.Ask<network::PlayLotteryResponse>(cmd::PlayLottery, Draw(consecutive, data::VariableDiamond, -price));
  EXPECT_EQ(Objects(reply.reward()), many);
  EXPECT_EQ(reply.reward().materialmap_size(), 0) << "the client takes the price";
  // 840 are left, so the price was taken once and the two refused draws before it cost nothing.
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 1000 - price);
  EXPECT_EQ(ann.Saved().game().shop().lottery().luckyvalue(), reply.luckyvalue());

  // The paid draw has not used up the free one, which gives a single object.
  EXPECT_EQ(Objects(ann.Ask<network::PlayLotteryResponse>(cmd::PlayLottery, FreeDraw()).reward()), 1);
  EXPECT_EQ(ann.Try(cmd::PlayLottery, FreeDraw()), network::StatusTimeError);
  server.Advance(kFreeDrawCooldown);
  EXPECT_EQ(ann.Try(cmd::PlayLottery, FreeDraw()), 0);
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 1000 - price);
}

TEST(Lottery, ALuckyGiftTakesOneThresholdOfLuck) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariableDiamond, 5000));
  EXPECT_EQ(ann.Try(cmd::GetLuckyValueReward), network::StatusLessLotteryCount);
  const int threshold = kLuckThreshold;
  // The luck is read from the save before each draw, and the loop ends at 20 or more. The 5000
  // diamonds pay for 31 draws at 160. std::cmp_less compares the unsigned luck with the signed
  // threshold by value.
  while (std::cmp_less(ann.Saved().game().shop().lottery().luckyvalue(), threshold)) {
    ann.Ask<network::PlayLotteryResponse>(
        cmd::PlayLottery, Draw(network::LotteryPlayTypeConsecutive, data::VariableDiamond, -kPriceOfMany));
  }
  // The last draw may carry the luck past the threshold, so the exact value is kept: from 23, the
  // gift must leave 3 and not 0.
  const uint32_t luck = ann.Saved().game().shop().lottery().luckyvalue();
  EXPECT_EQ(Objects(ann.Ask<network::CommonRewardResponse>(cmd::GetLuckyValueReward).reward()), 1);
  EXPECT_EQ(ann.Saved().game().shop().lottery().luckyvalue(), luck - threshold);
}

// Gives each test a server and a player of its own with 500 diamonds. The server is declared
// before the player, as members are initialised in that order and the player is added to it.
class CustomPackagesTest : public testing::Test {
 protected:
  // Has the server offer the template, then takes the last package of the player's list as the new
  // one. The result is a copy, so a test can still use its ids and price once the package is sold
  // and gone from the list.
  data::CustomPackageItem Offer(int templateId) {
    ann.Control("custom-package", Json::Object{{"templateId", templateId}});
    const auto list = ann.Ask<network::GetCustomPackageResponse>(cmd::GetCustomPackage);
    return list.packagelist(list.packagelist_size() - 1);
  }

  // The ids and the currency come from the package, but the count is the caller's, so that a test
  // can send a wrong price. What is paid is negative.
  network::BuyCustomPackageEvent BuyEvent(const data::CustomPackageItem& package, int count) {
    network::BuyCustomPackageEvent event;
    event.set_onlyid(package.onlyid());
    event.set_activitytemplateid(package.templateid());
    event.mutable_material()->set_variable(package.spendmaterial().variable());
    event.mutable_material()->set_count(count);
    return event;
  }

  TestServer server;
  TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariableDiamond, 500));
};

TEST_F(CustomPackagesTest, ACurrencyPackageIsChargedOnceAndThenGone) {
  const data::CustomPackageItem package = Offer(4);
  ASSERT_EQ(package.rechargecode(), 0);
  const int price = package.spendmaterial().count();
  EXPECT_NE(ann.Try(cmd::BuyCustomPackage, BuyEvent(package, -1)), 0) << "the wrong price";
  const auto reply = ann.Ask<network::CommonRewardResponse>(cmd::BuyCustomPackage, BuyEvent(package, -price));
  // Here the reply does hold the price, as a negative entry, unlike the lottery's reply.
  EXPECT_EQ(reply.reward().materialmap().at(package.spendmaterial().variable()), -price);
  // The breakthrough material is a currency; the monsters come in a ball.
  ASSERT_EQ(package.itemlist(0).id(), data::VariableBreakthroughMaterial);
  EXPECT_EQ(reply.reward().materialmap().at(data::VariableBreakthroughMaterial), package.itemlist(0).count());
  // The first item went into the material map, so the ball has one entry for each of the others.
  EXPECT_EQ(reply.reward().floating().list_size(), package.itemlist_size() - 1);
  EXPECT_NE(ann.Try(cmd::BuyCustomPackage, BuyEvent(package, -price)), 0);
  // The wrong price and the second purchase took nothing.
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 500 - price);
  EXPECT_EQ(ann.Ask<network::GetCustomPackageResponse>(cmd::GetCustomPackage).packagelist_size(), 0);
}

TEST_F(CustomPackagesTest, AStorePackageIsOrderedOnlyForItsProductAndGrantedOnce) {
  const data::CustomPackageItem package = Offer(5);
  ASSERT_NE(package.rechargecode(), 0);
  EXPECT_NE(ann.Try(cmd::BuyCustomPackage, BuyEvent(package, 0)), 0) << "it is not sold for a currency";
  recharge::CreateOrderEvent order;
  order.mutable_order()->set_type(recharge::RechargeItemTypeCustomPackage);
  order.mutable_order()->set_value(package.onlyid());
  // A code one off the package's own must not give an order, or the package could be had for
  // another product.
  order.mutable_order()->set_identifier(package.rechargecode() + 1);
  EXPECT_NE(ann.Try(cmd::PurchaseCreateOrder, order), 0);
  order.mutable_order()->set_identifier(package.rechargecode());
  recharge::VerificationEvent receipt;
  receipt.set_orderid(ann.Ask<recharge::CreateOrderResponse>(cmd::PurchaseCreateOrder, order).orderid());
  receipt.set_receipt("paid");
  EXPECT_EQ(ann.Try(cmd::PurchaseVerifyOrder, receipt), 0);
  // The same receipt again is refused, so one payment grants the package once.
  EXPECT_NE(ann.Try(cmd::PurchaseVerifyOrder, receipt), 0);
  EXPECT_NE(ann.Try(cmd::PurchaseCreateOrder, order), 0) << "sold out";
}

TEST_F(CustomPackagesTest, APackageEndsWithTheOnlineTimeThatItNames) {
  const data::CustomPackageItem package = Offer(2);
  network::ReportCustomEndEvent end;
  end.set_onlyid(package.onlyid());
  end.set_activitytemplateid(package.templateid());
  // The clock has not been moved since the offer, so the online time is not reached. The refused
  // report must leave the package in the list.
  EXPECT_EQ(ann.Try(cmd::ReportCustomEndRequest, end), network::StatusTimeError) << "too early";
  EXPECT_EQ(ann.Ask<network::GetCustomPackageResponse>(cmd::GetCustomPackage).packagelist_size(), 1);
}

TEST_F(CustomPackagesTest, TheBindingGiftNeedsABoundAccountAndIsGivenOnce) {
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(5));
  network::ReceivedActivityRewardEvent event;
  event.set_activityid(1);
  EXPECT_NE(bob.Try(cmd::ReceivedActivityReward, event), 0);
  const Json form = Json::Object{{"user_id", bob.Id()}, {"platform_type", 3}, {"platform_identity", "ann@example"}};
  // The claims below depend on this binding, so the test stops here if it fails.
  ASSERT_EQ(server.CallWeb("/api/v1/auth/bind", form.Dump(), bob.Token())["code"].AsInt(), 0);
  EXPECT_EQ(bob.Try(cmd::ReceivedActivityReward, event), 0);
  EXPECT_NE(bob.Try(cmd::ReceivedActivityReward, event), 0);
  const auto list = bob.Ask<network::GetCustomPackageResponse>(cmd::GetCustomPackage);
  // Three claims were sent and one succeeded, so the activity is listed once.
  ASSERT_EQ(list.received_size(), 1);
  EXPECT_EQ(list.received(0), 1);
}

}  // namespace
