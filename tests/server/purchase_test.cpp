// Orders, month cards and videos on the server.

#include "recharge.pb.h"
#include "support/server/attacks.h"
#include "support/server/test_server.h"
#include "tables/purchase_terms.h"

namespace {

using namespace std::chrono_literals;

recharge::CreateOrderEvent OrderOf(int row, int product) {
  recharge::CreateOrderEvent event;
  event.mutable_order()->set_type(recharge::RechargeItemTypeDiamond);
  event.mutable_order()->set_value(row);
  event.mutable_order()->set_identifier(product);
  return event;
}

TEST(Orders, AreGrantedOnceAndOnlyToTheirOwner) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::New().With(data::VariableDiamond, 0));
  const TestUser bob = server.AddUser();
  EXPECT_NE(ann.Try(cmd::PurchaseCreateOrder, OrderOf(606, 101)), 0) << "the big pack at the small pack's price";
  EXPECT_NE(ann.Try(cmd::PurchaseFreePurchase, OrderOf(606, 0)), 0);

  recharge::VerificationEvent receipt;
  receipt.set_orderid(ann.Ask<recharge::CreateOrderResponse>(cmd::PurchaseCreateOrder, OrderOf(601, 101)).orderid());
  receipt.set_receipt("paid");
  recharge::RestoreOrderEvent question;
  question.set_orderid(receipt.orderid());
  const auto restore = [&](const TestUser& user) {
    return user.Ask<recharge::RestoreOrderResponse>(cmd::PurchaseRestoreOrder, question);
  };
  EXPECT_TRUE(restore(bob).useridnotsame());
  EXPECT_NE(bob.Try(cmd::PurchaseVerifyOrder, receipt), 0);
  EXPECT_EQ(restore(ann).orderstatus(), recharge::OrderStatusWait);
  EXPECT_EQ(ann.Try(cmd::PurchaseVerifyOrder, receipt), 0);
  EXPECT_NE(ann.Try(cmd::PurchaseVerifyOrder, receipt), 0);
  EXPECT_EQ(restore(ann).orderstatus(), recharge::OrderStatusFinish);
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 60);
  EXPECT_EQ(ann.Ask<recharge::GetPurchaseDataResponse>(cmd::PurchaseGetData).totalrecharge(), 6);
}

TEST(Orders, ADailyLimitStartsAgainTheNextDay) {
  TestServer server;
  const TestUser ann = server.AddUser();
  EXPECT_EQ(ann.Try(cmd::PurchaseFreePurchase, OrderOf(201, 0)), 0);
  EXPECT_EQ(ann.Try(cmd::PurchaseFreePurchase, OrderOf(201, 0)), network::StatusPurchaseCountLimit);
  server.Advance(24h);
  EXPECT_EQ(ann.Try(cmd::PurchaseFreePurchase, OrderOf(201, 0)), 0);
}

TEST(MonthCards, ARunningCardIsExtendedFromItsEndAnEndedOneStartsFromNowAndEitherIsTakenForNothingOnlyWhileNotHeld) {
  TestServer server;
  const TestUser ann = server.AddUser();
  network::FreeActiveMonthCardEvent event;
  event.set_type(config::MonthCardTypeSuper);
  const auto end = [&] { return ann.Saved().base().monthcard().list(0).endtimestamp(); };
  const auto activate = [&] {
    ann.Ask<network::CommonRewardResponse>(cmd::FreeActiveMonthCard, event);
    return end();
  };
  const auto buy = [&] {
    recharge::CreateOrderEvent order;
    order.mutable_order()->set_type(recharge::RechargeItemTypeDiamond);
    order.mutable_order()->set_value(config::MonthCardTypeSuper);
    order.mutable_order()->set_identifier(502);
    recharge::VerificationEvent receipt;
    receipt.set_orderid(ann.Ask<recharge::CreateOrderResponse>(cmd::PurchaseCreateOrder, order).orderid());
    receipt.set_receipt("paid");
    ann.Ask(cmd::PurchaseVerifyOrder, receipt);
    return end();
  };
  const int64_t first = activate();
  server.Advance(24h);
  EXPECT_EQ(ann.Try(cmd::FreeActiveMonthCard, event), network::StatusMonthCardError) << "held";
  EXPECT_EQ(buy(), first + MonthCardSeconds::kExtension);

  // An hour past its end, still in the saved data as no login has dropped it: bought again, it runs a whole month from
  // now, as the game shows it, and the saved data holds it once.
  constexpr auto kExtension = std::chrono::seconds(MonthCardSeconds::kExtension);
  server.Advance(std::chrono::seconds(MonthCardSeconds::kNew) + kExtension + 1h - 24h);
  const int64_t lapsed = first + MonthCardSeconds::kExtension + 3600;
  EXPECT_EQ(buy(), lapsed + MonthCardSeconds::kNew);
  EXPECT_EQ(ann.Saved().base().monthcard().list_size(), 1);
  EXPECT_EQ(ann.Login().base().monthcard().list(0).endtimestamp(), lapsed + MonthCardSeconds::kNew) << "at login";

  // Ended again an hour ago: the login data forgets it, and the next one starts from now.
  server.Advance(std::chrono::seconds(MonthCardSeconds::kNew) + 1h);
  EXPECT_EQ(ann.Login().base().monthcard().list_size(), 0);
  EXPECT_EQ(activate(), lapsed + 2 * MonthCardSeconds::kNew + 3600);
}

/// A super card that does not run refills the free matches, as it does in the game, whose shop has asked about the card
/// and so forgotten one that ended. One that runs is extended and refills nothing.
TEST(MonthCards, OnlyASuperCardThatDoesNotRunRefillsTheFreeMatches) {
  TestServer server;
  const TestUser ann = server.AddUser();
  network::FreeActiveMonthCardEvent event;
  event.set_type(config::MonthCardTypeSuper);
  const auto activate = [&] { ann.Ask<network::CommonRewardResponse>(cmd::FreeActiveMonthCard, event); };
  const auto left = [&] { return ann.Saved().defensive().freematch().remainingcount(); };
  const auto attack = [&] {
    FindMatch(ann);
    EndAttack(ann, 1);
  };
  const uint32_t allowance = ann.Login().defensive().freematch().remainingcount();
  ASSERT_GT(allowance, 1u);
  attack();
  ASSERT_EQ(left(), allowance - 1);
  activate();
  EXPECT_EQ(left(), allowance) << "at once, and not at the next match";

  // It ends during the session and a match is tried: bought again, it refills them as the game does.
  server.Advance(std::chrono::seconds(MonthCardSeconds::kNew) + 1h);
  attack();
  ASSERT_EQ(left(), allowance - 1);
  FindMatch(ann);
  activate();
  EXPECT_EQ(left(), allowance);
  FindMatch(ann);
  EXPECT_EQ(left(), allowance) << "no second time";
}

TEST(Videos, AreLimitedEachDay) {
  TestServer server;
  const TestUser ann = server.AddUser();
  network::VideoAdWatchedEvent event;
  event.set_actiontype(data::VideoAdTypeAp);
  EXPECT_EQ(ann.Try(cmd::VideoAdWatched, event), network::StatusAddAcornMoreThanMax);
  event.set_actiontype(data::VideoAdTypeBalloon);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ann.Try(cmd::VideoAdWatched, event), 0);
  EXPECT_EQ(ann.Try(cmd::VideoAdWatched, event), network::StatusVideoCountError);
  server.Advance(24h);
  EXPECT_EQ(ann.Try(cmd::VideoAdWatched, event), 0);
}

}  // namespace
