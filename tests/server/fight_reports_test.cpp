#include <gtest/gtest.h>

#include "support/server/attacks.h"

namespace {

class FightReports : public testing::Test {
 protected:
  TestServer server;
  TestUser ann = server.AddUser(Raider(Account::PastTutorial().AtLevel(12)));
  TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
};

TEST_F(FightReports, AreTakenOnlyDuringAFightAndAnAttackGivenUpIsJudgedOnce) {
  network::ReportFightProcessEvent report;
  report.add_list()->set_flow(1);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, report), network::StatusReportFightEndReportError);
  EXPECT_EQ(ann.Try(cmd::ActiveFinish), network::StatusReportFightEndReportError);

  BeginAttack(ann, bob.Id());
  const RaidEnd fought = FightOut(ann, 3);
  const auto unfinished = ann.Ask<network::ReconnectResponse>(cmd::Reconnect);
  ASSERT_GT(unfinished.process_size(), 1);
  // Given up without a quit, the army fights on as though the attacker had waited.
  const auto given = ann.Ask<network::RequestEndFightResponse>(cmd::ActiveFinish);
  EXPECT_EQ(given.stars(), fought.end.stars());
  EXPECT_EQ(given.stars(), 3u);
  EXPECT_EQ(given.updatetrophy().attackerupdatetrophy(), unfinished.wintrophy().attackerupdatetrophy());
  EXPECT_EQ(ann.Try(cmd::ActiveFinish), network::StatusReportFightEndReportError);
  EXPECT_EQ(ann.Ask<network::ReconnectResponse>(cmd::Reconnect).process_size(), 0);
}

TEST_F(FightReports, PayNoMoreThanWasAtStakeAndOnlyOnce) {
  const network::MatchCommonResponse match = BeginAttack(ann, bob.Id());
  int offered = 0;
  for (const auto& [cell, gold] : match.plunderablemap()) offered += gold;
  ASSERT_GT(offered, 0);

  const RaidEnd raid = FightOut(ann, 3);
  EXPECT_EQ(raid.quit.list_size(), 0) << "the battle ends by itself once everything has fallen";
  const auto reply = ann.Ask<network::RequestEndFightResponse>(cmd::RequestEndFight, raid.end);
  EXPECT_EQ(reply.stars(), 3u);
  EXPECT_GT(reply.materiallist().at(data::VariableMoney), 0);
  EXPECT_LE(reply.materiallist().at(data::VariableMoney), offered);
  EXPECT_EQ(reply.updatetrophy().attackerupdatetrophy(), match.wintrophy().attackerupdatetrophy());
  EXPECT_EQ(ann.Try(cmd::RequestEndFight, raid.end), network::StatusReportFightEndReportError);
}

}  // namespace
