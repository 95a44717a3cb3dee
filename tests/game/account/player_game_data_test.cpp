/*
 * Checks how a player's level, experience, trophies, materials and blind boxes change, and which
 * events tell of it. Each test loads a small login answer, lets listeners write what they receive
 * into one list, then modifies the player and compares both the list and the final values. The
 * order of the entries is part of what is checked.
 */
#include "game/account/player_game_data.h"

#include "base/format.h"
#include "support/ui/interface_test.h"
#include "tables/table_data_mgr.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

class PlayerGameDataTest : public InterfaceTest {
 protected:
  void StartAt(int level) {
    network::GetLoginDataResponse login;
    login.mutable_base()->set_level(level);
    login.set_trophy(10);
    (*login.mutable_game()->mutable_currencymaterial()->mutable_warehouse())[data::VariableBreakthroughMaterial] = 5;
    auto& boxes = *login.mutable_game()->mutable_blindbox()->mutable_list();
    // Kind 4 comes with a count of 0 and does not show up among the held boxes later.
    boxes[9] = 2, boxes[2] = 1, boxes[4] = 0;
    player.LoadGameDataFromServer(login);
  }
  void Record(Event<int>& event, std::string name) {
    // The name is copied into the listener, which outlives this call.
    event.Add([this, name](int value) { events.push_back(Format("{0} {1}", name, value)); });
  }
  static int Need(int level) { return TableDataMgr::GetSingleRoleLevelTableData(level)->needExp; }

  PlayerGameData player;
  std::vector<std::string> events;
};

TEST_F(PlayerGameDataTest, ExperienceRaisesLevelsOneByOneUpToTheCap) {
  StartAt(1);
  Record(player.Event_OnLevelChanged, "level");
  Record(player.Event_OnExpChanged, "exp");
  Record(player.Event_OnLevelChangedOnce, "levels");
  // Exactly enough for two levels: one event for each level, then the whole gain once, then the
  // total of 2 levels, with no experience left over.
  const int gain = Need(1) + Need(2);
  player.ModifyPlayerData(data::VariableExp, gain);
  EXPECT_THAT(events, ElementsAre("level 1", "level 1", Format("exp {0}", gain), "levels 2"));
  EXPECT_EQ(player.Exp(), 0);

  player.ModifyPlayerData(data::VariableExp, 1'000'000'000);
  EXPECT_EQ(player.Level(), player.MaxLevel());
  // At the cap the experience stays at what the last level needs, and the rest is lost.
  EXPECT_EQ(player.Exp(), Need(player.MaxLevel()));
}

TEST_F(PlayerGameDataTest, AListenerMayAddExperienceInTheMiddleOfALevelUp) {
  StartAt(1);
  Record(player.Event_OnLevelChangedOnce, "levels");
  player.Event_OnLevelChanged.Add([this] {
    // The check for level 2 keeps the listener from feeding itself again at level 3. The inner
    // call raises the second level and leaves 1 point over. Inner and outer call each report only
    // their own level, hence "levels 1" twice.
    if (player.Level() == 2) player.ModifyPlayerData(data::VariableExp, Need(2) + 1);
  });
  player.ModifyPlayerData(data::VariableExp, Need(1));
  EXPECT_EQ(player.Level(), 3);
  EXPECT_EQ(player.Exp(), 1);
  EXPECT_THAT(events, ElementsAre("levels 1", "levels 1"));
}

TEST_F(PlayerGameDataTest, TrophiesAndBoxesStopAtNothing) {
  StartAt(1);
  Record(player.Event_OnTrophyChanged, "trophies");
  Record(player.Event_OnBreakthroughMaterialChanged, "stones");
  player.Event_BlindBoxChanged.Add([this](int id, int change) { events.push_back(Format("box {0} {1}", id, change)); });
  player.ModifyPlayerData(data::VariablePVPPoints, -25);
  player.ModifyPlayerData(data::VariableBreakthroughMaterial, 2);
  player.ModifyBlindBoxData(9, -3);
  player.ModifyBlindBoxData(7, -3);
  player.ModifyBlindBoxData(5, 4);
  // Trophies and boxes report the change asked for, even where less was held: 10 - 25 stops at 0
  // but reports -25. Materials report the new total, 5 + 2 = 7. Taking from kind 7, which is not
  // held, reports nothing.
  EXPECT_THAT(events, ElementsAre("trophies -25", "stones 7", "box 9 -3", "box 5 4"));
  EXPECT_EQ(player.PvpScore(), 0);
  // Kind 9 fell to nothing and is removed, not kept with a count of 0.
  EXPECT_THAT(player.BlindBoxDic(), ElementsAre(Pair(2, 1), Pair(5, 4)));
  // A kind that comes later is placed after those held before it, whatever its id.
  player.ModifyBlindBoxData(1, 1);
  player.ModifyBlindBoxData(2, 1);
  EXPECT_THAT(player.BlindBoxDic(), ElementsAre(Pair(2, 2), Pair(5, 4), Pair(1, 1)));
}

}  // namespace
