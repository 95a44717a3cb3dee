// The server's side of the task chains.

#include <gtest/gtest.h>

#include "support/server/test_server.h"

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

TEST(Tasks, TheLevelPassPaysEveryRowReachedOnce) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(7));
  const auto diamonds = [&ann] { return ann.Saved().game().currencymaterial().diamond(); };
  int64_t before = diamonds();
  for (const bool pays : {true, false}) {
    const auto reply = ann.Ask<network::GetLevelGloryRewardResponse>(cmd::GetLevelGloryReward);
    EXPECT_EQ(reply.normalrewardlevel(), 7);
    EXPECT_EQ(reply.advancedrewardlevel(), 7);
    EXPECT_EQ(diamonds() > before, pays);
    before = diamonds();
  }
}

}  // namespace
