// The server's side of the task chains.

#include <gtest/gtest.h>

#include "recharge.pb.h"
#include "support/server/shipped_tables.h"
#include "support/server/test_server.h"
#include "tables/game_constants.h"

namespace {

constexpr int kFirstTask = 2001;  // to have a creature
constexpr int kMossling = 520302;
constexpr int kTaskBeforeRepairs = 3003;

uint32_t ProgressOf(const TestUser& user, int task) { return user.Saved().game().task().task().at(task).progress(); }

void Report(const TestUser& user, int task, int count) {
  network::UpdateTaskEvent event;
  event.set_id(task);
  event.set_addcount(count);
  user.Ask(cmd::UpdateTask, event);
}

TEST(Tasks, ProgressStaysWithinItsTargetAndPaysOnce) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().WithMonsters(kMossling));
  network::FinishTaskEvent claim;
  claim.set_id(kFirstTask);

  Report(ann, kFirstTask, -5);
  EXPECT_EQ(ProgressOf(ann, kFirstTask), 0);
  EXPECT_EQ(ann.Try(cmd::FinishTask, claim), network::StatusTaskIdError);
  Report(ann, kFirstTask, 99);
  EXPECT_EQ(ProgressOf(ann, kFirstTask), 1);
  EXPECT_EQ(ann.Try(cmd::FinishTask, claim), 0);
  EXPECT_EQ(ann.Try(cmd::FinishTask, claim), network::StatusTaskIdNotExist);
  EXPECT_EQ(ann.Saved().game().task().task_size(), 3);
}

TEST(Tasks, TheNextTaskStartsFromTheNamedTotals) {
  TestServer server;
  const TestUser ann = server.AddUser();
  ann.Control("set-task", Json::Object{{"id", kTaskBeforeRepairs}, {"progress", 1000}});
  ann.Edit<SavedGame>([](SavedGame& game) {  // the fight level that the task asks to win
    (*game.mutable_level()->mutable_fight()->mutable_levelmap())[1001].set_star(1);
  });
  ann.Edit<server::StatisticsSaveData>([](auto& saved) {
    for (const int total : {config::NumberOfObstaclesRepaired, config::NumberOfRuinsRepaired})
      (*saved.mutable_data()->mutable_statistics())[total] = 1;
  });
  network::FinishTaskEvent claim;
  claim.set_id(kTaskBeforeRepairs);
  claim.add_statistic(config::NumberOfObstaclesRepaired);
  claim.add_statistic(config::NumberOfRuinsRepaired);

  const auto reply = ann.Ask<network::FinishTaskResponse>(cmd::FinishTask, claim);
  EXPECT_EQ(reply.progress(), 2);
  EXPECT_EQ(ProgressOf(ann, reply.nexttaskid()), 2);
}

// The rows of levels 5 to 7 give 300 gold and objects on the free track, 80 diamonds and objects on the paid one; the
// row of level 8 gives 10 diamonds free.
TEST(Tasks, TheLevelPassPaysItsPaidTrackOnlyToAHolderAndEachRowOnce) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(7));
  struct Claim {
    const char* after;
    int gold, diamonds;
    uint32_t normal, advanced;
  };
  const auto claim = [&ann](const Claim& expected) {
    SCOPED_TRACE(expected.after);
    const auto reply = ann.Ask<network::GetLevelGloryRewardResponse>(cmd::GetLevelGloryReward);
    const auto& gained = reply.reward().materialmap();
    EXPECT_EQ(gained.contains(data::VariableMoney) ? gained.at(data::VariableMoney) : 0, expected.gold);
    EXPECT_EQ(gained.contains(data::VariableDiamond) ? gained.at(data::VariableDiamond) : 0, expected.diamonds);
    EXPECT_EQ(reply.normalrewardlevel(), expected.normal);
    EXPECT_EQ(reply.advancedrewardlevel(), expected.advanced);
    const auto saved = ann.Saved().game().levelglory();
    EXPECT_EQ(saved.normalrewardlevel(), expected.normal);
    EXPECT_EQ(saved.advancedrewardlevel(), expected.advanced);
  };
  LoadShippedTables();
  const auto buy = [&ann] {
    recharge::CreateOrderEvent order;
    order.mutable_order()->set_type(recharge::RechargeItemTypeLevelGlory);
    order.mutable_order()->set_value(1);
    order.mutable_order()->set_identifier(ConstValue(GameConst::kGloryPassProduct));
    if (const int refused = ann.Try(cmd::PurchaseCreateOrder, order)) return refused;
    recharge::VerificationEvent receipt;
    receipt.set_orderid(ann.Ask<recharge::CreateOrderResponse>(cmd::PurchaseCreateOrder, order).orderid());
    receipt.set_receipt("paid");
    return ann.Try(cmd::PurchaseVerifyOrder, receipt);
  };

  claim({"a plain account", 300, 0, 7, 4});
  claim({"a plain account again", 0, 0, 7, 4});
  EXPECT_EQ(buy(), 0);
  EXPECT_TRUE(ann.Saved().game().levelglory().activation());
  EXPECT_TRUE(ann.Ask<recharge::GetPurchaseDataResponse>(cmd::PurchaseGetData).levelglory());
  EXPECT_NE(buy(), 0) << "the pass is sold once";
  claim({"the pass bought after the free rewards", 0, 80, 7, 7});
  claim({"the pass again", 0, 0, 7, 7});
  ann.Control("level", Json::Object{{"level", 8}});
  claim({"a level more with the pass", 0, 10, 8, 8});
}

}  // namespace
