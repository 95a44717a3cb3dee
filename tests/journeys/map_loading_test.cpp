/*
 * Takes a running game through its start, the base camp, the defence map, a fight and a visit to
 * another player, and checks what shows and what stays behind. The trips share one pattern:
 * describe the camp as text, travel, return, and compare with a new description. A change of map
 * counts as finished when the game state is the target and MapMgr::loadingMap is false; the cloud
 * animation must then end before the next map button is tapped. MapMgr::curLoad follows the map
 * being shown, so the helper that reads it describes whichever map is current.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/format.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "game/app/game_mgr.h"
#include "game/hud/screens/map_loading_ui_ctrl.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/model/visit_others_model.h"
#include "game/map/view/map_object.h"
#include "support/journey/world.h"
#include "tables/lookups.h"
#include "ui/ui_mgr.h"

using namespace std::chrono_literals;

namespace {

/// The id on every cell that holds an object, with the number of free cells and of creatures.
std::string DescribeCamp() {
  // Being one string, two camps compare with a single EXPECT_EQ, and a failure prints both.
  // Creatures enter by number alone, so their wandering between two calls makes no difference.
  std::string text = Format("{0} free, {1} creatures:", MapMgr::GroundEmptyList().size(),
                            ObjectsOf(MapMgr::MonsterEntityMapObjectDict()).size());
  // An object of two cells by two appears four times, once for each cell. The text follows the
  // order of the cached grids, so a rebuilt camp must keep that order to compare equal.
  for (const Ref<MapGrid>& grid : *MapMgr::curLoad->cacheMapGrids) {
    if (grid->entity) text += Format(" {0}{1}", grid->GetPoint().ToString(), grid->entity->Data()->Id());
  }
  return text;
}

/// Every node of the scene, hidden ones too.
int CountNodes() {
  int count = 0;
  // A lambda cannot name itself, so it is handed to itself as self. The written return type is
  // needed because the body calls it before a type could be deduced.
  const auto visit = [&count](const auto& self, const Handle<Node>& node) -> void {
    ++count;
    for (const Handle<Node>& child : node->Children()) self(self, child);
  };
  for (const Handle<Node>& root : Scene::Roots()) visit(visit, root);
  return count;
}

/// The screens that show.
std::string ShownScreens() {
  std::string names;
  // Looks at the direct children of the root in their order, so two results are equal when the
  // same screens show in the same order.
  for (const Handle<Node>& screen : UIMgr::UIRoot()->Children()) {
    if (screen->ActiveSelf()) names += screen->Name() + ' ';
  }
  return names;
}

TEST(MapLoading, TheBaseCampShowsEveryCellByItsState) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    player.RunFor(1s);
    player.Shot("base_camp");
    const MapLoadBase& camp = *MapMgr::curLoad;
    EXPECT_TRUE(MapMgr::GetMapGrid(9, 9)->IsLand());
    // Columns run from 0 to Width() - 1, so this asks for the first one past the edge and expects
    // an empty reference, not a failure.
    EXPECT_FALSE(MapMgr::GetMapGrid(camp.Width(), 0));
    // With an empty list the loops below would pass without checking a cell.
    ASSERT_FALSE(camp.LockGridList.empty() || camp.DeathGridList.empty() || camp.GroundEmptyList.empty());
    for (const Point point : camp.LockGridList) {
      const Ref<MapGrid> grid = MapMgr::GetMapGrid(point);
      EXPECT_TRUE(grid->sealLock) << point.ToString();
      // A locked cell may already hold its object, as long as that object is hidden.
      EXPECT_FALSE(grid->entity && grid->entity->ActiveSelf()) << point.ToString();
    }
    for (const Point point : camp.GroundEmptyList) EXPECT_FALSE(MapMgr::GetEntity(point)) << point.ToString();

    // Of two alike objects, the one nearer the viewer is drawn over the other.
    std::map<int, std::map<int, int>> orderByNearness;  // id, then x + y, then the order of the first part
    for (const Ref<MapGrid>& grid : *camp.cacheMapGrids) {
      const Loan<MapObject>& object = grid->entity;
      // Larger objects are left out because their order cannot be tied to the x + y of one cell.
      // Comparing StaticPos with the grid keeps an object from being counted away from its own
      // cell.
      if (!object || object->StaticPos() != grid->GetPoint() || object->Data()->Area() != Point::kOne) continue;
      const auto part = object->GetNode().GetComponentInChildren<Renderer>(Inactive::Include);
      // Alike objects with the same sum, such as {9,11} and {10,10}, share one entry, and the
      // later one replaces the earlier.
      if (part) orderByNearness[object->Data()->Id()][grid->GetPoint().x + grid->GetPoint().y] = part->SortingOrder();
    }
    int compared = 0;
    for (const auto& [id, orders] : orderByNearness) {
      // Walks neighbouring sums in rising order: 18, 20 and 23 give the pairs 18 with 20 and 20
      // with 23. An id has at least one entry, so std::next is valid, and a single entry gives no
      // pair.
      for (auto near = orders.begin(), far = std::next(near); far != orders.end(); ++near, ++far, ++compared) {
        EXPECT_GT(near->second, far->second) << id << " at x + y = " << near->first << " and " << far->first;
      }
    }
    // Makes sure that the loop above had enough pairs to compare and did not pass for want of
    // them.
    EXPECT_GT(compared, 5);

    Camera::Main()->SetOrthographicSize(18);
    player.Shot("base_camp_far");
  });
}

TEST(MapLoading, TheBarFillsOverSeveralFramesBeforeTheCampShows) {
  World world{Account::PastTutorial()};
  // Launch is used here because the loading screen has to be watched from its first frames;
  // EnterGame follows further down, once the bar is done.
  world.Launch([](Player& player) {
    player.WaitUntil([] { return UIMgr::IsOpen<MapLoadingUICtrl>(); });
    std::vector<float> fills;
    int frames = 0;
    // The limit of 600 frames turns a bar that stands still into the failed check below instead of
    // an endless loop.
    while (UIMgr::IsOpen<MapLoadingUICtrl>() && frames++ < 600) {
      const float fill = player.Find("loadingSlider")->GetComponent<Image>()->FillAmount();
      // Records changes, not frames: fills of 0, 0, 0.3, 0.3 and 0.6 leave three entries. The size
      // therefore counts the steps that a player can see.
      if (fills.empty() || fill != fills.back()) fills.push_back(fill);
      if (fills.size() == 3) player.Shot("map_loading_bar");
      player.Step();
    }
    EXPECT_FALSE(UIMgr::IsOpen<MapLoadingUICtrl>()) << "the bar stood still";
    EXPECT_GE(fills.size(), 4) << "the camp was built in too few frames to show its progress";
    // Equal neighbours were dropped while recording, so being sorted means here that the bar rose
    // at each step and did not fall back.
    EXPECT_TRUE(std::ranges::is_sorted(fills));
    EXPECT_GT(fills.back(), 0.9f);
    EnterGame(player);
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
    EXPECT_TRUE(MapMgr::GetMapGrid(9, 9)->land);
  });
}

TEST(MapLoading, TheCampIsKeptWhileTheDefenceMapIsShownAndRebuiltAfterAReconnection) {
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([&](Player& player) {
    const std::string camp = DescribeCamp();
    // This loan identifies one particular land object. Equal later, it proves that the camp was
    // kept; empty later, it proves that the object was given up. The text in camp cannot tell a
    // kept camp from one rebuilt alike.
    const Loan<MapObject> land = MapMgr::GetMapGrid(9, 9)->land;

    player.Tap("defensiveEntranceButton");
    player.RunFor(700ms);
    player.Shot("switch_cloud");
    // Both conditions are needed, as the state alone does not say that the map has finished
    // loading.
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    // The cloud can still cover the screen when loading is over, so the test waits for it before
    // the picture and the next tap.
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
    player.Shot("defence_map_entered");
    const Loan<MapObject> defenceLand = MapMgr::GetMapGrid(26, 26)->land;
    ASSERT_TRUE(defenceLand);

    player.Tap("baseCampEntranceButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    EXPECT_EQ(MapMgr::GetMapGrid(9, 9)->land, land) << "the camp was built again";
    EXPECT_EQ(DescribeCamp(), camp);
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });

    player.Tap("defensiveEntranceButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    EXPECT_EQ(MapMgr::GetMapGrid(26, 26)->land, defenceLand) << "the defence map was built again";
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
    player.Tap("baseCampEntranceButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });

    world.Server().DropGameSocket();
    Reconnect(player);
    // After the reconnection the old land object is gone while the description stays the same,
    // which together show a rebuilt camp with the same contents.
    EXPECT_FALSE(land) << "it went back to its pool";
    EXPECT_EQ(DescribeCamp(), camp);
  });
}

TEST(MapLoading, AFightIsBuiltAnewAndLeavesNothingBehind) {
  constexpr int kPuddle = 300301;
  // Three separate puddles of one cell each give the water list its expected size of 3 at the end.
  World world{Account::PastTutorial().WithClearedCamp().With(kPuddle, {{9, 9}, {10, 9}, {12, 11}})};
  world.Play([](Player& player) {
    const std::string camp = DescribeCamp();
    // The map index and the fight's data are put in place before the state changes, because that
    // change begins the loading which is awaited next.
    GameMgr::SetMapIndex(1001);
    FightingSceneModel::LoadPveData();
    GameMgr::SetGameState(GameState::FightingScene);
    player.WaitUntil([] { return !MapMgr::loadingMap; });
    // Held across the whole fight to show at the end that its objects were released when the
    // player left.
    const Loan<MapObject> keep = MapMgr::fightLoad->GetMapObjectByObjectType(ObjectKind::kBaseCamp);
    ASSERT_TRUE(keep);
    player.RunFor(8s);  // the card counts down before it lets the player go on
    player.Tap("tryButton");
    player.RunFor(1s);
    player.Shot("fight_map");

    player.Tap("leaveButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.WaitUntil([&] { return player.CanTap("AttackUI/closeButton"); });  // a fight returns to its list
    player.Tap("AttackUI/closeButton");
    player.RunFor(1s);
    player.Shot("ponds");
    EXPECT_FALSE(keep);
    EXPECT_EQ(DescribeCamp(), camp);
    EXPECT_EQ(MapMgr::curLoad->WaterGridList.size(), 3);
  });
}

TEST(MapLoading, TripsToTheOtherMapsLeaveNoStrayWidgetAndTheSceneStopsGrowing) {
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([](Player& player) {
    // Two seconds let the opening screens settle before the list is taken as the standard. Each
    // trip ends with the same pause, so like is compared with like.
    player.RunFor(2s);
    const std::string screens = ShownScreens();
    std::vector<int> nodes;
    // Six trips give three for warming up, numbers 0 to 2, and three to compare, numbers 3 to 5.
    for (int trip = 0; trip < 6; ++trip) {
      player.Tap("defensiveEntranceButton");
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
      player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
      player.Tap("baseCampEntranceButton");
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
      player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });

      // A fight is built anew each time.
      GameMgr::SetMapIndex(1001);
      FightingSceneModel::LoadPveData();
      GameMgr::SetGameState(GameState::FightingScene);
      player.WaitUntil([] { return !MapMgr::loadingMap; });
      player.RunFor(8s);
      player.Tap("tryButton");
      player.RunFor(1s);
      player.Tap("leaveButton");
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
      player.WaitUntil([&] { return player.CanTap("AttackUI/closeButton"); });
      player.Tap("AttackUI/closeButton");
      player.RunFor(2s);
      // Checked inside the loop so that the message names the first trip after which a screen
      // stayed open.
      EXPECT_EQ(ShownScreens(), screens) << "after trip " << trip;
      nodes.push_back(CountNodes());
    }
    // The first trips fill the pools; after them the scene holds as many nodes after every trip.
    EXPECT_EQ(nodes[5], nodes[3]) << testing::PrintToString(nodes);
    // Comparing two later trips with number 3 catches growth that comes with each trip as well as
    // growth that starts at the last one. A failure prints the six counts.
    EXPECT_EQ(nodes[4], nodes[3]) << testing::PrintToString(nodes);
  });
}

TEST(MapLoading, AVisitShowsTheOtherCampItsCreaturesAndItsDefenceMapAndLeavesNothingBehind) {
  constexpr int kMossling = 520302;
  World world{Account::PastTutorial().AtLevel(12)};
  // The second account lives on the same test server, and its three creatures give the visit
  // something to show.
  const TestUser ann = world.AddPlayer("tablet", Account::PastTutorial().AtLevel(10).WithMonsters(kMossling, 3));
  world.Play([&](Player& player) {
    const std::string camp = DescribeCamp();
    const auto arrived = [](GameState state) {
      // The state is captured by value because the returned predicate is used after arrived has
      // ended.
      return [state] { return GameMgr::GetGameState() == state && !MapMgr::loadingMap; };
    };
    VisitOthersModel::RequestVisitOthersBaseCamp(ann.Id(), [] {});
    player.WaitUntil(arrived(GameState::VisitOthersBaseCamp));
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
    player.Shot("visit_camp");
    // A visit has loaders of its own, so curLoad must point to the visit's and the player's own
    // camp stays out of it.
    EXPECT_EQ(MapMgr::curLoad.Get(), MapMgr::visitBaseCampLoad.Get());
    EXPECT_FALSE(ObjectsOf(MapMgr::MonsterEntityMapObjectDict()).empty()) << "the visited camp shows no creatures";
    EXPECT_TRUE(MapMgr::GetMapGrid(9, 9)->land);

    player.Tap("entranceDefensiveCampButton");
    player.WaitUntil(arrived(GameState::VisitOthersFightDef));
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
    player.Shot("visit_defence_map");
    EXPECT_EQ(MapMgr::curLoad.Get(), MapMgr::visitFightDefMapLoad.Get());
    EXPECT_TRUE(MapMgr::GetMapGrid(26, 26)->land);

    player.Tap("backBaseCampButton");
    player.WaitUntil(arrived(GameState::MainScene));
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
    // Unlike the player's own maps, the two visited ones may not be kept after the return.
    EXPECT_FALSE(MapMgr::visitBaseCampLoad->haveMap || MapMgr::visitFightDefMapLoad->haveMap);
    EXPECT_EQ(DescribeCamp(), camp);
  });
}

/// The part of a glyph's square, one em on each side from where the line begins, that still shows the green bar
/// behind it: where the strokes stand apart.
float OpenShareOfGlyph(const Screenshot& shot, const Label& line, int glyph) {
  const Rect screen = line.GetNode().GetComponent<RectTransform>()->ScreenRect();
  const Rect local = line.GetRect().LocalRect();
  const Rect text = line.Layout().Bounds();
  // The label measures in its own units and the screenshot in pixels; the ratio of the two widths
  // converts one to the other. With a scale of 2, a font size of 20 makes an em of 40 pixels.
  const float scale = screen.Width() / local.Width();
  const float em = line.FontSize() * scale;
  // Each glyph before this one is taken to be one em wide, which holds for full-width Chinese
  // characters but not for the dots and digits after them. With an em of 40, glyph 2 begins 80
  // pixels into the line.
  const float left = screen.min.x + (text.min.x - local.min.x) * scale + glyph * em;
  const float middle = screen.min.y + (text.Center().y - local.min.y) * scale;
  int open = 0, all = 0;
  for (int x = RoundToInt(left); x < RoundToInt(left + em); ++x) {
    for (int y = RoundToInt(middle - em / 2); y < RoundToInt(middle + em / 2); ++y) {
      const Color pixel = shot.At(x, y);
      // The comparison adds 1 or 0. A pixel is open when green leads both other channels by more
      // than 0.1: (0.3, 0.8, 0.2) counts, while a grey or white stroke with near equal channels
      // does not.
      open += pixel.g > pixel.r + 0.1f && pixel.g > pixel.b + 0.1f;
      ++all;
    }
  }
  // Both counts are converted first, since dividing the integers would give 0 for any share below
  // one.
  return static_cast<float>(open) / static_cast<float>(all);
}

}  // namespace

/// The simplified 载 of 加载中 has a 车 of four strokes where the traditional 載 has a 車 of seven. Drawn too heavy or
/// in a dark outline, its strokes ran together, and it read as the traditional form.
TEST(MapLoading, TheChineseLineOfProgressKeepsTheStrokesOfEachCharacterApart) {
  World world{Account::PastTutorial().Edited([](SavedGame& game) {
    data::GameSetting& setting = *game.mutable_game()->mutable_setting();
    // The language sits in the low 16 bits of the switch. The mask clears those and keeps the
    // upper ones, so 0x00050001 becomes 0x00050000 before the Chinese id is put in.
    setting.set_switch_((setting.switch_() & ~0xFFFFu) | TableDataMgr::LanguageID_CN);
  })};
  world.Launch([](Player& player) {
    player.WaitUntil([] { return UIMgr::IsOpen<MapLoadingUICtrl>(); });
    // Over the full bar, which is green.
    player.WaitUntil(
        [&] { return player.Find("progressText")->GetComponent<Label>()->Text() == "加载中......(100)%"; });
    // The picture must come after the text reaches 100: where the bar has not arrived yet there is
    // no green behind the strokes, and the open share would come out too low.
    const Screenshot shot = player.Shot("map_loading_chinese");
    const Label& line = *player.Find("progressText")->GetComponent<Label>();
    // Glyphs 0 to 2 are the three characters; the dots and the number behind them are not
    // measured.
    for (int glyph = 0; glyph < 3; ++glyph) EXPECT_GT(OpenShareOfGlyph(shot, line, glyph), 0.5f) << glyph;
  });
}
