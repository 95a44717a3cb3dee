#include <gtest/gtest.h>

#include "support/server/attacks.h"

namespace {

network::ReportFightProcessEvent Report(std::initializer_list<int> flows) {
  network::ReportFightProcessEvent report;
  for (const int flow : flows) {
    data::PVPItem& item = *report.add_list();
    item.set_flow(flow);
    item.set_time(flow * 20);
  }
  return report;
}

class FightReports : public testing::Test {
 protected:
  network::MatchCommonResponse Match() {
    network::OrientationMatchEvent event;
    event.set_attackerid(ann.Id());
    event.set_defenderid(bob.Id());
    return ann.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, event);
  }

  TestServer server;
  TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12));
  TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
};

TEST_F(FightReports, KeepEachItemOnceInOrderAndOnlyDuringAFight) {
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({1})), network::StatusReportFightEndReportError);
  Match();
  for (const auto& report : {Report({1}), Report({1, 3}), Report({2, 3})}) ann.Ask(cmd::ReportFightProcess, report);
  network::ReportFightProcessEvent offBeat = Report({4});
  offBeat.mutable_list(0)->set_time(90);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, offBeat), network::StatusReportFightIllegalError);

  const auto fight = ann.Ask<network::ReconnectResponse>(cmd::Reconnect);
  ASSERT_EQ(fight.process_size(), 3);
  for (int flow = 1; const data::PVPItem& item : fight.process()) EXPECT_EQ(item.flow(), flow++);

  EXPECT_EQ(ann.Ask<network::RequestEndFightResponse>(cmd::ActiveFinish).stars(), 0);
  EXPECT_EQ(ann.Try(cmd::ActiveFinish), network::StatusReportFightEndReportError);
}

TEST_F(FightReports, PayNoMoreThanWasAtStakeAndOnlyOnce) {
  const network::MatchCommonResponse match = Match();
  network::RequestEndFightEvent end;
  end.set_stars(2);
  int offered = 0;
  (*end.mutable_plunderedmap())[1] = 500;
  for (const auto& [cell, gold] : match.plunderablemap()) {
    (*end.mutable_plunderedmap())[cell] = gold + 500;
    offered += gold;
  }
  ASSERT_GT(offered, 0);

  EXPECT_EQ(ann.Try(cmd::RequestEndFight, end), network::StatusFightVerifyError) << "stars with nothing destroyed";
  DestroyEverything(ann);
  const auto reply = ann.Ask<network::RequestEndFightResponse>(cmd::RequestEndFight, end);
  EXPECT_EQ(reply.materiallist().at(data::VariableMoney), offered);
  EXPECT_EQ(reply.updatetrophy().attackerupdatetrophy(), match.wintrophy().attackerupdatetrophy());
  EXPECT_EQ(ann.Try(cmd::RequestEndFight, end), network::StatusReportFightEndReportError);
}

}  // namespace
