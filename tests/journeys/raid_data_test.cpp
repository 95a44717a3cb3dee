// The map that a raid is fought on and the map that its record replays, for a defender as players make one.
#include <gtest/gtest.h>

#include "battle/logic_battle_system.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "support/journey/battle_steps.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"

namespace {

using namespace BattleSystem;

constexpr int kDewdrop = 520102;
/// The cards of a level 10 army.
constexpr int kCards = 4;
constexpr Point kLanding{20, 25};
/// The mine of a new player's defence map.
constexpr uint32_t kMineCell = 27 * 1000 + 27;

Account Raider() {
  return Account::PastTutorial().Named("Raider").AtLevel(10).WithMonsters(kDewdrop, kCards).Edited([](SavedGame& game) {
    auto& armies = *game.mutable_defensive()->mutable_battlearray();
    armies.clear_list();
    data::BattleArrayInfo& army = *armies.add_list();
    for (int card = 0; card < kCards; ++card) army.add_monsterlist()->set_monsterid(kDewdrop);
  });
}

/// What may defend the map, in the order in which the battle numbers it: id, cell and only id, and whether it stands
/// wholly on open land.
std::string Defence() {
  std::vector<Loan<MapObject>> objects = ObjectsOf(MapMgr::GroundEntityMapObjectDict());
  std::ranges::sort(objects, {},
                    [](const auto& object) { return object->StaticPos().x * 1000 + object->StaticPos().y; });
  std::string text = Format("{0} units:", Logic().Units().defenderList.size());
  for (const auto& object : objects) {
    if (object->Data()->CombatUnitType() == CombatUnitEnum::None) continue;
    text += Format(" {0} at {1} #{2}{3}", object->Data()->Id(), object->StaticPos(), object->Data()->onlyID,
                   object->IsPurified() ? "" : " closed");
  }
  return text;
}

/// The defender has changed its map since the raid; opened from the defence map's records, the replay is fought on the
/// map of the raid all the same, and ends as the raid ended.
TEST(RaidData, TheDefendersReplayIsFoughtOnTheMapOfTheRaid) {
  World world{Raider()};
  const TestUser keep =
      world.AddPlayer("keep", Account::PastTutorial().Named("Keep").AtLevel(10).WithMonsters(kDewdrop, 5));
  // Each run is a process of its own: the raid reaches the defender's run through files.
  const Files::TempFolder notes;
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    EnterAMatchAgainst(player, world.Me(), keep);
    BringIntoView(player, kLanding);
    WaitFor(player, BattleProgress::Battle);
    Files::Write(notes / "map", Defence());
    player.RunFor(2s);
    for (int card = 0; card < kCards; ++card) player.Drag(CardPoint(card), ScreenPointOf(kLanding));
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(2s);
    EXPECT_EQ(BattleData().StarRating(), 3);
    Files::Write(notes / "raid", BattleOutcome());
  });
  const std::string raided = Files::Read(notes / "map");
  EXPECT_NE(raided.find("470101 at [27,27]"), std::string::npos) << raided;  // the mine
  keep.Edit([](SavedGame& game) { (*game.mutable_defensive()->mutable_gridmap())[kMineCell].clear_griddata(); });

  world.PlayOn("keep", [&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    GameMgr::InFightDefScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.RunFor(2s);
    // The summary of the defences since the last look leads to their records.
    player.WaitUntil([&] { return player.CanTap("checkButton"); }, 100s);
    player.RunFor(500ms);
    player.Tap("checkButton");
    player.WaitUntil([] {
      return std::ranges::count_if(BattleModel::CombatRecord(), std::not_fn(&CombatRecordItemData::IsAttacker)) > 0;
    });
    player.WaitUntil([&] { return player.CanTap("replyButton"); }, 100s);
    player.RunFor(500ms);
    player.Tap("replyButton");
    WaitFor(player, BattleProgress::Battle);
    EXPECT_EQ(Defence(), raided);
    while (IsUndecided()) player.Step();
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(2s);
    player.Shot("raid_data_replay");
    EXPECT_EQ(BattleOutcome(), Files::Read(notes / "raid"));
  });
}

}  // namespace
