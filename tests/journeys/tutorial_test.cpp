#include <gtest/gtest.h>

#include "game/app/game_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/merge/merge_hints.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"

namespace {

using namespace GuideSection;
using namespace NoviceGuideSystem;

constexpr int kEgg = 520301;

/// Past the tutorial, but for the sections given with their stored progress.
Account With(std::map<int, int> progress) {
  return Account::PastTutorial().Edited([progress](SavedGame& game) {
    for (auto& section : *game.mutable_game()->mutable_tutorial()->mutable_data()) {
      if (progress.contains(section.id())) section.set_progress(progress.at(section.id()));
    }
  });
}

void Reach(Player& player, int step, Player::Where where = Player::Where::current()) {
  player.WaitUntil([step] { return CurrentStep(step / 10000) == step; }, 40s, where);
}

/// Reads what is said, and presses the dialog's button.
void Answer(Player& player, const std::string& shot, Player::Where where = Player::Where::current()) {
  player.WaitUntil([&] { return player.CanTap("forwardButton"); }, 40s, where);
  player.RunFor(500ms);
  player.Shot(shot);
  player.Tap("forwardButton", where);
}

void Travel(Player& player, std::string_view button, GameState map) {
  player.Tap(button);
  player.WaitUntil([map] { return GameMgr::GetGameState() == map && IsPlaying(); });
  player.RunFor(2s);
}

void WatchTheRaid(Player& player) {
  Reach(player, 10020);
  player.RunFor(1500ms);
  player.Shot("tutorial_keep");
  Answer(player, "tutorial_alarm");
  Answer(player, "tutorial_raider");
  player.RunFor(4s);
  player.Shot("tutorial_crack");
  Answer(player, "tutorial_tower_down");
  player.RunFor(3500ms);
  player.Shot("tutorial_rescue");
  Answer(player, "tutorial_saved");
  Reach(player, 10130);
  player.RunFor(1s);
  player.Shot("tutorial_way_home");
}

TEST(Tutorial, ANewPlayerWatchesTheRaidAndMakesTheFirstMerge) {
  World world;
  world.Play([](Player& player) {
    ASSERT_EQ(GameMgr::GetGameState(), GameState::FightDefMap);
    WatchTheRaid(player);
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    Answer(player, "tutorial_camp");
    player.RunFor(1300ms);
    player.Shot("tutorial_finger");
    EXPECT_FALSE(player.CanTap("defensiveEntranceButton"));

    const MergeHint move = MapMgr::FindCanMergeMapObject(kEgg).value();
    DragCell(player, move.from, {move.from.x, move.from.y - 1});
    player.RunFor(1s);
    EXPECT_EQ(IdAt(move.from), kEgg) << "a drop that does not merge is sent home";
    DragCell(player, move.from, move.to);
    player.WaitUntil([] { return IsCompleted(kSyntheticWorldTreeSeed); }, 3s);
    player.RunFor(3s);
    player.Shot("tutorial_free_play");

    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
    player.Shot("tutorial_too_early");
    EXPECT_TRUE(IsRunning(kNoRepairTower));
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    EXPECT_TRUE(IsCompleted(kNoRepairTower));
  });
  world.Play([](Player& player) {
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
    EXPECT_TRUE(IsCompleted(kSyntheticWorldTreeSeed));
  });
}

TEST(Tutorial, ItCanBeFinishedAfterQuittingAtAnyPoint) {
  World world;
  world.Play([](Player& player) {
    for (int i = 0; i < 2; ++i) Answer(player, "");
    player.RunFor(6s);
    player.Kill();
  });
  world.Play(WatchTheRaid);
  world.Play([](Player& player) {
    player.RunFor(2s);
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    Answer(player, "");
    player.RunFor(1s);
  });
  world.Play([](Player& player) {
    player.RunFor(2s);
    EXPECT_EQ(CurrentStep(kSyntheticWorldTreeSeed), 90010);
    const MergeHint move = MapMgr::FindCanMergeMapObject(kEgg).value();
    DragCell(player, move.from, move.to);
    player.WaitUntil([] { return IsCompleted(kSyntheticWorldTreeSeed); }, 3s);
  });
}

TEST(Tutorial, LostEggsAndUnknownStepsHoldNobodyUp) {
  World world{With({{kSyntheticWorldTreeSeed, 90010}, {kBlindBoxUnlock, 777}}).WithClearedCamp().AtLevel(4)};
  world.Play([](Player& player) {
    player.RunFor(2s);
    player.Shot("tutorial_blind_box");
    EXPECT_TRUE(IsCompleted(kSyntheticWorldTreeSeed));
    EXPECT_EQ(CurrentStep(kBlindBoxUnlock), 100000);
    EXPECT_TRUE(player.CanTap("blindBoxButton"));
  });
}

}  // namespace
