// The server's side of the seven-day sign-in.

#include <gtest/gtest.h>

#include "support/server/test_server.h"

namespace {

constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;

// The index counts days from zero and is the last one wanted, so UpTo(2) asks for the first three
// days in one claim.
network::GetSignInRewardEvent UpTo(int dayIndex) {
  network::GetSignInRewardEvent claim;
  claim.set_maxindex(dayIndex);
  return claim;
}

TEST(SignIn, OneClaimTakesEveryDueDayAndTheEndOfTheWeekIsNoError) {
  TestServer server;
  EXPECT_FALSE(server.AddUser().Ask<network::GetNoviceWelfareResponse>(cmd::GetNoviceWelfare).has_welfare());

  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(8));
  // Puts the account on its third day, which makes indexes 0 to 2 due and leaves 3 to 6 ahead.
  ann.Control("sign-in-day", Json::Object{{"day", 3}});
  const auto week = ann.Ask<network::GetNoviceWelfareResponse>(cmd::GetNoviceWelfare).welfare();
  ASSERT_EQ(week.list_size(), 7);
  for (const data::SignCommonItem& day : week.list()) EXPECT_EQ(day.reward_size(), 2);

  // This must come before the paying claim: index 3 is one day early, and the refusal must not use
  // up the days already due, which the next claim still collects.
  EXPECT_EQ(ann.Try(cmd::NoviceSignIn, UpTo(3)), network::StatusNoviceWelfareNotInReceiveTime);
  const auto paid = ann.Ask<network::CommonRewardResponse>(cmd::NoviceSignIn, UpTo(2));
  EXPECT_FALSE(paid.reward().floating().list().empty());
  const auto signedIn = ann.Read<server::NoviceWelfareSaveData>().data();
  for (int day = 0; day < 7; ++day) EXPECT_EQ(signedIn.list(day).receiveflag(), day <= 2) << day;
  EXPECT_GT(signedIn.banklist().diamond(), 0);
  EXPECT_EQ(ann.Try(cmd::NoviceSignIn, UpTo(2)), network::StatusNoviceWelfareRepeatToReceive);

  // After the week the screen is still asked for, and must not be refused.
  server.Control("clock", Json::Object{{"shiftMs", 8 * kDayMs}});
  EXPECT_EQ(ann.Try(cmd::GetNoviceWelfare), 0);
  // Days 3 to 6 were never claimed, so this refusal comes from the week being over and not from a
  // repeat.
  EXPECT_EQ(ann.Try(cmd::NoviceSignIn, UpTo(6)), network::StatusNoviceWelfareOutOfPeriod);
}

}  // namespace
