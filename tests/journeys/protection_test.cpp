// A player who has just been raided, as another player who would raid him meets him.
#include <gtest/gtest.h>

#include "game/app/game_mgr.h"
#include "game/map/manager/map_mgr.h"
#include "game/pvp/battle_model.h"
#include "support/journey/battle_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "support/server/attacks.h"

using namespace std::chrono_literals;

namespace {

void TapWhenReady(Player& player, std::string_view name) {
  player.WaitUntil([&] { return player.CanTap(name); });
  player.RunFor(500ms);
  player.Tap(name);
}

/// A revenge on a raider whose own defence has just fallen to another raid is answered 365: the records say that he
/// cannot be attacked right now, and the game stays where it was, its connection kept, with no battle.
TEST(Protection, ARevengeOnARaiderWhoseDefenceHasJustFallenSaysSoAndKeepsTheGameWhereItWas) {
  constexpr int kBigMossling = 520306, kDewdrop = 520105;
  World world{Account::PastTutorial().AtLevel(8).WithArmy({kBigMossling, kDewdrop}).With(data::VariablePVPPoints, 100)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  BeginAttack(raider, world.Me().Id());
  EndAttack(raider, 1);
  const TestUser other = world.Server().AddUser(Raider());
  BeginAttack(other, raider.Id());
  EndAttack(other, 3);
  world.Play([&](Player& player) {
    GameMgr::InFightDefScene();
    TapWhenReady(player, "checkButton");
    TapWhenReady(player, "revengeButton");
    player.WaitUntil([] { return IsShown("That player cannot be attacked right now."); });
    player.Shot("pvp_revenge_protected");
    EXPECT_EQ(world.Server().Received(cmd::Revenge).size(), 1u);
    player.RunFor(2s);
    EXPECT_EQ(GameMgr::GetGameState(), GameState::FightDefMap);
    EXPECT_EQ(GameMgr::LaunchType(), LaunchTypeEnum::None) << "the connection is kept";
  });
}

/// A revenge goes through whatever its avenger did before: he raided his raider first and lost, his raider raided him,
/// and the records' Revenge once said that the raider could not be attacked, since the avenger had held him lately.
TEST(Protection, ARevengeAfterRaidsBothWaysBeginsItsBattle) {
  constexpr int kBigMossling = 520306, kDewdrop = 520105;
  World world{Account::PastTutorial().AtLevel(8).WithArmy({kBigMossling, kDewdrop}).With(data::VariablePVPPoints, 100)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  BeginAttack(world.Me(), raider.Id());
  EndAttack(world.Me(), 0);
  BeginAttack(raider, world.Me().Id());
  EndAttack(raider, 0);
  world.Play([&](Player& player) {
    GameMgr::InFightDefScene();
    TapWhenReady(player, "checkButton");
    TapWhenReady(player, "revengeButton");
    WaitFor(player, BattleProgress::Reconnoiter);
    player.RunFor(1s);
    player.Shot("pvp_revenge_after_raids_both_ways");
    EXPECT_EQ(BattleModel::CurrentMatchData().player.nickname(), "Raider");
    EXPECT_FALSE(IsShown("That player cannot be attacked right now."));
  });
}

}  // namespace
