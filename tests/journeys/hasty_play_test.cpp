// Play that does not wait for animations, and the camp that must be left afterwards.
#include <gtest/gtest.h>

#include <random>

#include "game/account/player_model.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_registries.h"
#include "game/map/merge/merge_hints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "support/journey/clearing.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "ui/ui_base.h"

namespace {

// Plays the camp faster than its animations and then checks that nothing is left halfway.
// ExpectAllAtRest looks at the objects as they stand on the map, while ExpectServerAgrees compares
// the client's cells, monsters and supplies with the saved game. Objects come to rest only after a
// while, so the tests let the game run on after the last input before they look.
constexpr int kSprout = 100101;
constexpr int kPebble = 300101;
constexpr int kMossling = 520302;
constexpr Point kLow{8, 8};
constexpr Point kHigh{14, 13};

void ExpectAllAtRest() {
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
    if (!object->IsPurified() || object->Data()->IsEgg()) continue;  // eggs never keep still
    const Node& node = object->GetNode();
    SCOPED_TRACE(Format("{0} at {1}", object->Data()->Id(), object->StaticPos().ToString()));
    EXPECT_TRUE(object->IsCanBeSelected()) << static_cast<int>(object->CurrentStatus);
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_LT(glm::distance(Vec2(node.Position()), Vec2(MapMgr::GetWorldPosByPoint(object->StaticPos()))), 0.01f);
    EXPECT_NEAR(node.LocalScale().x, 1, 0.01f);
    // The remainder is the signed distance to the nearest full turn: 359.995 counts as -0.005 and
    // passes.
    EXPECT_NEAR(std::remainder(node.LocalRotation().z, 360), 0, 0.01f);
  }
}

void ExpectServerAgrees(const SavedGame& saved) {
  for (const auto& [key, stored] : saved.game().camp().griddata().grid()) {
    const Point point(stored.coordinate().x(), stored.coordinate().y());
    const Ref<MapGrid> cell = MapMgr::GetMapGrid(point);
    // Several cells may refer to one object; its id is expected only at its StaticPos, and 0 at
    // the others.
    const bool isAnchor = cell->entity && cell->entity->StaticPos() == point;
    EXPECT_EQ(isAnchor ? IdAt(point) : 0, stored.entity().id()) << point.ToString();
    EXPECT_EQ(static_cast<int>(cell->State()), stored.state()) << point.ToString();
  }
  for (const auto& [id, kind] : saved.game().monster().list()) EXPECT_EQ(CountOnMap(id), kind.list_size());
  EXPECT_EQ(PlayerModel::GameData().Exp(), saved.game().currencymaterial().exp());
  EXPECT_EQ(PlayerModel::GameData().Gold(), saved.game().currencymaterial().money());
  EXPECT_EQ(PlayerModel::GameData().Diamond(), saved.game().currencymaterial().diamond());
}

void DragBlindly(Player& player, Point from, Point over, Point to) {
  player.Press(ScreenPointOf(from));
  player.MoveTo(ScreenPointOf(over), 80ms);
  player.MoveTo(ScreenPointOf(to), 80ms);
  player.Step();
  player.Release();
}

TEST(HastyPlay, LeavesTheSameCampOnBothSidesAndOnANewDevice) {
  World world{BusyClearing(4).WithMonsters(kMossling, 2)};
  world.Play([&](Player& player) {
    std::minstd_rand dice(2);
    // Reaches from kLow to kHigh inclusive: 14 - 8 + 1 = 7 columns and 13 - 8 + 1 = 6 rows.
    const auto anyCell = [&] { return Point(kLow.x + dice() % 7, kLow.y + dice() % 6); };
    const Handle<UIBase> hud = UIMgr::CurrentUI();
    for (int turn = 0; turn < 60; ++turn) {
      // A blind tap or drag may have opened a window or moved the view, so each turn starts from
      // the display with the cells in sight.
      UIMgr::BackwardToUI(*hud);
      BringIntoView(player, kLow, kHigh);
      const auto hint = dice() % 4 == 0 ? MapMgr::FindCanMergeMapObject(0) : std::nullopt;
      if (hint) {
        // Two times in three the drop is on the hinted partner; otherwise the object is held over
        // it and then carried to a random cell.
        DragBlindly(player, hint->from, hint->to, dice() % 3 ? hint->to : anyCell());
      } else if (dice() % 3 == 0) {
        player.Tap(ScreenPointOf(anyCell()));
      } else {
        DragBlindly(player, anyCell(), anyCell(), anyCell());
      }
      // From 0 to 19 frames, too few for the last turn's animations to be sure of their end.
      player.Step(dice() % 20);
    }
    player.RunFor(8s);
    ExpectAllAtRest();
    ExpectServerAgrees(world.Me().Saved());
  });
  // With the local DB gone, the second launch must rebuild the camp from what the server holds.
  std::filesystem::remove_all(world.DataFolder() / "DB");
  world.Launch([&](Player& player) {
    // The server keeps a harvest's count but not its recharge, which a device without the camp's rows starts afresh.
    player.AllowError("采集相关：本地不存在充能时间戳");
    EnterGame(player);
    ExpectServerAgrees(world.Me().Saved());
  });
}

TEST(HastyPlay, APreviewEndsEvenIfAnotherCheckCameBetween) {
  World world{Clearing().With(kSprout, {{9, 9}, {10, 9}, {13, 9}}).With(kPebble, {{9, 12}, {11, 12}, {13, 12}})};
  world.Play([](Player& player) {
    // At 11 the third sprout lines up with those at 9 and 10, which brings up the preview; the
    // pointer stays down.
    HoldOver(player, {13, 9}, {11, 9});
    // Asks about another kind while the sprouts' preview is on. Moving away must still end that
    // preview.
    MapMgr::FindCanMergeMapObject(kPebble);
    player.MoveTo(ScreenPointOf({13, 10}));
    player.Release();
    player.RunFor(1s);
    ExpectAllAtRest();
  });
}

}  // namespace
