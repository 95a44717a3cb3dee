// The task chains of the base camp, played against the server.
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "game/account/player_model.h"
#include "game/tasks/base_camp_task_helper.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/base_camp_task_ui_ctrl.h"
#include "game/tasks/task_data.h"
#include "support/journey/clearing.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"

namespace {

constexpr int kEgg = 520301;

// Sets the task through the server's control and returns a new account, so calls can be nested to
// place several chains, as the level test does with chains 2 and 3.
Account AtTask(const Account& account, int id, int progress) {
  return account.WithControl("set-task", Json::Object{{"id", id}, {"progress", progress}});
}

// Looks the chain up anew at each call, so after a claim it gives the task that the chain has
// moved on to. The thousands of a task's id name its chain here: 1001 and 1002 belong to chain 1,
// 2001 to chain 2.
TaskData& TaskOf(int chain) { return *BaseCampTaskModel::TaskDataDict().at(chain); }

/// The first fight levels won, with a star or more.
Account WonFights(const Account& account, int fights) {
  // The count is captured by value, as the edit may run after this function has returned.
  return account.Edited([=](SavedGame& game) {
    for (int id = 1001; id <= 1000 + fights; ++id)
      (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(1);
  });
}

// Follows nextTask until it is 0. A task without a successor is its own last one, so the id
// returned always has a row in the table.
int LastTaskOf(int first) {
  int id = first;
  while (const int next = TableDataMgr::GetSingleTaskTableData(id)->nextTask) id = next;
  return id;
}

TEST(Tasks, AMergeFillsTheTrackerAndATapOnItClaims) {
  // Two eggs lie side by side and the third stands one cell off, so nothing merges until the test
  // drags it to 11, 9.
  World world{Clearing().With(kEgg, {{9, 9}, {10, 9}, {12, 9}})};
  world.Play([](Player& player) {
    player.RunFor(2s);
    player.Shot("task_tracker");
    DragCell(player, {12, 9}, {11, 9});
    player.WaitUntil([&] { return static_cast<bool>(player.Find("taskCompleteText")); });
    player.RunFor(1500ms);
    player.Shot("task_tracker_complete");
    // Read before the claim, so that the gain can be compared with the reward in the table.
    const int exp = PlayerModel::GameData().Exp();
    player.Tap("taskAreaButton");
    player.RunFor(2s);
    EXPECT_EQ(PlayerModel::GameData().Exp(), exp + TableDataMgr::GetSingleTaskTableData(1001)->expReward);
    EXPECT_TRUE(player.Find("GainNewObjectUI"));
    EXPECT_EQ(TaskOf(1).id, 1002);
    EXPECT_EQ(player.Find("taskTrack/desText")->GetComponent<Label>()->Text(), TaskOf(1).TaskDes());
  });
  // A second play shows that the claim was stored and not just shown.
  world.Play([](Player& player) {
    EXPECT_EQ(TaskOf(1).id, 1002);
    player.RunFor(2s);
    // The first press folds the tracker away, where its button takes no tap; the second brings it
    // back.
    player.Tap("swichButton");
    player.RunFor(1s);
    EXPECT_FALSE(player.CanTap("taskAreaButton"));
    player.Tap("swichButton");
    player.RunFor(1s);
    // The same button that claimed the finished task opens the task screen for this one.
    player.Tap("taskAreaButton");
    EXPECT_TRUE(UIMgr::IsOpen<BaseCampTaskUICtrl>());
  });
}

// A claim that the reconnection lost leaves the tracker open to the next tap.
TEST(Tasks, AClaimLostWithTheConnectionCanBeMadeAgainFromTheTracker) {
  World world{Clearing().With(kEgg, {{9, 9}, {10, 9}, {12, 9}})};
  world.Play([&](Player& player) {
    DragCell(player, {12, 9}, {11, 9});
    // The model knows of the finished task before the tracker is ready for a tap, so the two are
    // awaited in turn.
    player.WaitUntil([] { return TaskOf(1).RecieveState() == TaskState::CanRecieve; });
    player.WaitUntil([&] { return player.CanTap("BaseCampUI/taskTrack/taskAreaButton"); });
    ASSERT_TRUE(player.Find("BaseCampUI/taskTrack/taskCompleteText")->ActiveInHierarchy());
    // Set before the tap, so that the claim arrives at the server and gets no answer.
    world.Server().Ignore(cmd::FinishTask);
    player.Tap("BaseCampUI/taskTrack/taskAreaButton");
    // The claim must have reached the server before the socket drops; otherwise this would test a
    // claim never sent instead of one whose answer was lost.
    player.WaitUntil([&] { return world.Server().Received(cmd::FinishTask).size() == 1; });
    world.Server().DropGameSocket();
    Reconnect(player);
    // The lost claim must leave the task claimable: neither moved on nor marked as received.
    ASSERT_EQ(TaskOf(1).RecieveState(), TaskState::CanRecieve);
    player.WaitUntil([&] { return player.CanTap("BaseCampUI/taskTrack/taskAreaButton"); });
    player.Tap("BaseCampUI/taskTrack/taskAreaButton");
    player.WaitUntil([] { return TaskOf(1).id == 1002; });
  });
}

// A reconnection ends every timer and animation at once. The tracker, cut off while it was lifted above the task
// screen or while it changed from one task to the next, is whole again afterwards: it lies among the HUD's widgets,
// takes a tap and reads plainly, rather than stay over every screen saying "Task complete!" to taps that do nothing.
TEST(Tasks, TheTrackerCutOffInItsAnimationsIsWholeAfterTheReconnection) {
  // Two chains must be claimable at once: chain 2 from the start through its stored progress, and
  // chain 1 after the merge. When the claim on chain 2 is done, the tracker then has chain 1 to
  // turn to.
  World world{AtTask(Clearing().With(kEgg, {{9, 9}, {10, 9}, {12, 9}}), 2001, 1000)};
  world.Play([&](Player& player) {
    constexpr std::string_view kTracker = "BaseCampUI/taskTrack/taskAreaButton";
    DragCell(player, {12, 9}, {11, 9});
    player.WaitUntil([] { return TaskOf(1).RecieveState() == TaskState::CanRecieve; });
    ASSERT_EQ(TaskOf(2).RecieveState(), TaskState::CanRecieve);

    player.Tap("BaseCampUI/taskButton");
    player.WaitUntil([] { return UIMgr::IsOpen<BaseCampTaskUICtrl>(); });
    // Tracking from the list lifts the tracker above the task screen. The socket drops with no
    // time run in between, so the cut falls while it is still lifted.
    player.Tap("item2/trackButton");
    world.Server().DropGameSocket();
    Reconnect(player);
    player.WaitUntil([&] { return player.CanTap(kTracker); });
    EXPECT_FALSE(player.Find("BaseCampUI/taskTrack")->GetComponent<Canvas>()->overrideSorting)
        << "the tracker stays above the screens";
    player.Tap(kTracker);
    player.WaitUntil([] { return TaskOf(2).id == 2002; });
    player.Tap("GainNewObjectUI/confirmButton");

    // With chain 2 claimed, the tracker has gone back to chain 1, whose task is still unclaimed
    // and serves for the second cut.
    ASSERT_EQ(BaseCampTaskModel::CurTrackTaskIndex(), 1);
    player.WaitUntil([&] { return player.CanTap(kTracker); });
    world.Server().Ignore(cmd::FinishTask);
    player.Tap(kTracker);
    // Long enough for the change from one task to the next to begin, and short enough to cut it
    // off before it ends. The ignored claim keeps the server's answer out of it.
    player.RunFor(200ms);
    world.Server().DropGameSocket();
    Reconnect(player);
    player.WaitUntil([&] { return player.CanTap(kTracker); });
    player.Shot("task_tracker_after_reconnection");
    EXPECT_EQ(player.Find("BaseCampUI/taskTrack/taskMessage")->GetComponent<CanvasGroup>()->Alpha(), 1)
        << "the tracker stays faded";
  });
}

TEST(Tasks, TheScreenClaimsTracksAndPutsFinishedChainsLast) {
  World world{AtTask(Clearing().With(kEgg, {{9, 9}, {10, 9}, {12, 9}}), 2001, 1000)};
  world.Play([](Player& player) {
    DragCell(player, {12, 9}, {11, 9});
    player.WaitUntil([] { return TaskOf(1).RecieveState() == TaskState::CanRecieve; });
    player.Tap("BaseCampUI/taskButton");
    player.RunFor(1s);
    EXPECT_TRUE(UIMgr::IsOpen<BaseCampTaskUICtrl>());
    player.Shot("tasks");
    player.Tap("item2/trackButton");
    EXPECT_EQ(BaseCampTaskModel::CurTrackTaskIndex(), 2);
    player.Shot("tasks_tracker_lifted");
    player.Tap("item2/recieveButton");
    player.WaitUntil([] { return TaskOf(2).id == 2002; });
    // Claiming the tracked task hands the tracker to chain 1, which still has a reward waiting.
    EXPECT_EQ(BaseCampTaskModel::CurTrackTaskIndex(), 1);
    player.RunFor(2s);
    // After the claim the same row shows the next task of its chain, and has come to rest in its
    // place across the list.
    EXPECT_EQ(player.Find("item2")->GetComponent<BaseCampTaskItem>()->Data()->id, 2002);
    EXPECT_NEAR(player.Find("item2")->LocalPosition().x, 1.2f, 0.01f);
  });
  world.Play([](Player& player) {
    EXPECT_EQ(TaskOf(1).RecieveState(), TaskState::CanRecieve);
    EXPECT_EQ(TaskOf(2).id, 2002);
    EXPECT_GT(PlayerModel::GameData().Exp(), 0);
    // A task that waits to be claimed is told complete at each login, as whenever the tracker is shown.
    player.RunFor(1s);
    EXPECT_TRUE(player.Find("BaseCampUI/taskTrack/taskCompleteText")->ActiveInHierarchy());

    // Puts chain 1 at its last task, already received, straight in the client's model. This comes
    // before the screen opens, so that the list is sorted with a finished chain in it.
    BaseCampTaskModel::RefreshTask(1, LastTaskOf(1001));
    TaskOf(1).receive = 1;
    player.Tap("BaseCampUI/taskButton");
    player.RunFor(1s);
    // Heights grow upwards, so the smaller y means that the finished chain 1 lies below chain 3.
    EXPECT_LT(player.Find("item1")->LocalPosition().y, player.Find("item3")->LocalPosition().y);
    player.Shot("tasks_finished_chain");
  });
}

// A claim that raises the level opens, on the screen, the next task that waited for that level.
TEST(Tasks, ALevelGainedOnTheScreenOpensTheTaskThatWaitedForIt) {
  constexpr int kTapTwoCoins = 2002, kWaitsForLevel3 = 3003;
  constexpr int kOneShortOfLevel3 = 69;  // of the 70 that level 2 needs
  const Account atLevel2 = Account::PastTutorial().AtLevel(2).With(data::VariableExp, kOneShortOfLevel3);
  // Chain 2 stands ready to claim with its two coins tapped, and chain 3 waits behind its level.
  // One point of experience short, any reward lifts the player to level 3.
  World world{AtTask(AtTask(atLevel2, kTapTwoCoins, 2), kWaitsForLevel3, 0)};
  world.Play([&](Player& player) {
    ASSERT_EQ(TaskOf(3).id, kWaitsForLevel3);
    // Without the lock at the start, the open row at the end would prove nothing.
    ASSERT_EQ(TaskOf(3).RecieveState(), TaskState::Lock);
    player.Tap("BaseCampUI/taskButton");
    player.WaitUntil([] { return UIMgr::IsOpen<BaseCampTaskUICtrl>(); });
    const auto shows = [&](std::string_view widget) { return static_cast<bool>(player.Find(widget)); };
    ASSERT_TRUE(shows("item3/lockingPanel"));
    player.Tap("item2/recieveButton");
    player.WaitUntil([] { return PlayerModel::GameData().Level() == 3; });
    // The row must change while the screen stays open: the slider takes the place of the lock
    // without the list being opened again.
    player.WaitUntil([&] { return shows("item3/taskSlider"); });
    EXPECT_FALSE(shows("item3/lockingPanel"));
    player.Shot("tasks_level_gained");
  });
}

// Claims that wait for the server together each move their own chain on, once.
TEST(Tasks, ClaimsInFlightTogetherEachMoveTheirOwnChain) {
  World world{AtTask(Clearing().With(kEgg, {{9, 9}, {10, 9}, {12, 9}}), 2001, 1000)};
  world.Play([](Player& player) {
    DragCell(player, {12, 9}, {11, 9});
    player.WaitUntil([] { return TaskOf(1).RecieveState() == TaskState::CanRecieve; });
    ASSERT_EQ(TaskOf(2).RecieveState(), TaskState::CanRecieve);
    // Calls the helper directly, with no frame run between the two claims, so that the second goes
    // out before the first is answered. Taps on the screen would leave time between them.
    for (const int chain : {1, 2}) {
      // The callback runs after this turn of the loop, so it holds the chain and the task by
      // value; a captured reference would outlive what it refers to.
      const Ref<TaskData> task = BaseCampTaskModel::TaskDataDict().at(chain);
      BaseCampTaskModel::TaskHelper().RecieveTaskRewardEvent(
          task, [chain, task] { BaseCampTaskModel::TaskHelper().RecieveTaskReward(/*isDiamond=*/false, chain, task); });
    }
    player.WaitUntil([] { return TaskOf(1).id == 1002 && TaskOf(2).id == 2002; });
    // The wait above ends as soon as both chains have moved. The extra second lets a late answer
    // arrive, which would show here if it moved a chain a second time.
    player.RunFor(1s);
    EXPECT_EQ(TaskOf(1).id, 1002);
    EXPECT_EQ(TaskOf(2).id, 2002);
  });
}

// The task counts the highest fight of the Adventure won, and says so.
TEST(Tasks, TheAdventureTaskNamesTheBattleThatItWaitsFor) {
  struct Case {
    int task, won;
    const char* words;
    TaskState state;
  };
  // Task 3003 wants battle 1, and one win makes it claimable. Task 3005 wants battle 5, so two
  // wins leave it unfinished at a progress of 2.
  for (const Case& at : {Case{3003, 1, "Win Adventure battle 1", TaskState::CanRecieve},
                         Case{3005, 2, "Win Adventure battle 5", TaskState::UnFinish}}) {
    // The stored progress is set to 0 while the fights are won in the save, so the progress read
    // below can come from the fights alone.
    World world{AtTask(WonFights(Account::PastTutorial().AtLevel(5), at.won), at.task, 0)};
    world.Play([&](Player& player) {
      ASSERT_EQ(TaskOf(3).id, at.task);
      EXPECT_EQ(TaskOf(3).TaskDes(), at.words);
      EXPECT_EQ(TaskOf(3).Progress(), at.won);
      EXPECT_EQ(TaskOf(3).RecieveState(), at.state);
      player.Tap("BaseCampUI/taskButton");
      player.RunFor(1s);
      player.Shot("tasks_adventure_" + std::to_string(at.task));
    });
  }
}

}  // namespace
