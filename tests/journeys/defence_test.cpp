/*
 * Plays out the defence map from the player's side: repairs, upgrades, sealed areas, research, the
 * layout editor, regrowing obstacles and mines. A test builds an account, gives it to a World that
 * holds the server, and runs one or more plays in it, where a Player taps and drags while the
 * checks read the game's models and the server's saves. Since a play is a process of its own,
 * whatever a second play finds must have come through the server or the device's storage, which is
 * how the tests prove that a change was kept. The helpers at the top wrap the steps that recur,
 * and they expect the player to be on the defence map already.
 */
#include <ranges>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/text/world_label.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_progress.h"
#include "game/battle/battle_system.h"
#include "game/collection/defen_item_unlock_ui_ctrl.h"
#include "game/common/com_util/object_numbers.h"
#include "game/defence/building_upgrades.h"
#include "game/defence/defence_lists.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/defence_terrain.h"
#include "game/defence/edit_formation_ui_ctrl.h"
#include "game/defence/editor_terrain_ui_ctrl.h"
#include "game/defence/laboratory_model.h"
#include "game/defence/laboratory_ui_ctrl.h"
#include "game/defence/land_piles.h"
#include "game/defence/ruins.h"
#include "game/defence/walls.h"
#include "game/effects/map_object_outline.h"
#include "game/effects/range_out_line.h"
#include "game/effects/terrain_boundary.h"
#include "game/hud/icon_tips.h"
#include "game/hud/land/fight_seallock_tip_component.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/land/terrain_editing.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/placement.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/screens/be_attacked_show_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "support/server/attacks.h"
#include "tables/table_data_mgr.h"

namespace {

// Ids carry the level in their last digits: a site's id plus n is the same building at level n, so
// the site 470100 repaired to its first level is the mine 470101. The keep starts out built, at
// 400101, and two upgrades bring it to kKeep + 2.
constexpr int kKeep = 400101;
constexpr int kWallSite = 450100;
constexpr int kMineSite = 470100;
constexpr int kMine = 470101;
constexpr int kLaboratorySite = 480200;
constexpr int kWeeds = 440101;
constexpr int kStonework = 300102;
// This cell lies inside the first area to be unsealed, whose eight by eight cells run from
// kFirstAreaCorner, (18, 10), to (25, 17).
constexpr Point kFirstArea{20, 15};
constexpr Point kFirstAreaCorner{18, 10};
// Tests drop buildings here and take an id of 0 to mean that nothing stands on it, so the cell has
// to be open and empty in the starting layout. Some tests also use its neighbours at one, two and
// three cells along x and at two cells along y.
constexpr Point kFreeCell{30, 24};
// Stardust grants the prism tower, whose one site lies in the fourth sealed area.
constexpr int kStardust = 300501;
constexpr int kPrismSite = 410300;

// The sums asserted in the tests start from these amounts: 1000 gold less a mine's repair is the
// 950 that several of them expect. A change here has to be carried into those checks. Tests that
// need more gold set VariableMoney again on the result.
Account Builder(int level = 12) {
  return Account::PastTutorial()
      .AtLevel(level)
      .With(data::VariableMoney, 1000)
      .With(data::VariableDiamond, 500)
      .WithDiscovered({kStonework});
}

/// Taps the building, an entry of its menu, and a button of the panel that this opens.
void UseMenu(Player& player, int id, const std::string& entry, std::string_view button = {}) {
  // The object is looked up by id at the moment of the call, so after an upgrade the caller has to
  // name the new id. The pauses give the menu and then the panel time to open before the next tap.
  TapObject(player, FindOnMap(id));
  player.RunFor(500ms);
  player.Tap(entry + "/button");
  player.RunFor(1s);
  // With no button named, the panel is left open for the caller, who can then look at it or press
  // something else in it.
  if (button.empty()) return;
  player.Tap(button);
  player.RunFor(3s);
}

void OpenEditor(Player& player) {
  player.Tap("editFormationButton");
  player.RunFor(500ms);
}

void ShootFromAfar(Player& player, const std::string& name) {
  // The scale is set before the view moves, so that the cell is brought in at the scale at which
  // the picture is taken.
  ScreenGestureTool::ScaleCameraInstant(18);
  BringIntoView(player, {20, 20});
  player.Shot(name);
}

/// The rings of reach or the outlines that show, outside the layouts that copies are made from.
template <class Outline = RangeOutLine>
int ShownRings() {
  // Callers mostly compare the result with 0, which a ring or outline counted under the root named
  // Templates would spoil even with nothing selected. Another outline type can be named as the
  // template argument.
  int rings = 0;
  for (const Handle<Node>& root : Scene::Roots()) {
    if (root->Name() != "Templates") rings += std::ssize(root->GetComponentsInChildren<Outline>());
  }
  return rings;
}

/// The boundary pieces whose first cell lies in the rectangle.
int EdgePiecesWithin(Point low, Point high) {
  // A live piece carries its first cell in its node's name, as in 18_10 for x 18 and y 10, and a
  // name that does not yield both numbers is left out. Both corners count as inside, so a corner
  // and that corner plus (7, 7) take in 64 cells.
  return static_cast<int>(std::ranges::count_if(PoolMgr_TerrainBoundarySubSet.Live(), [&](const auto& piece) {
    int x = 0, y = 0;
    return std::sscanf(piece->GetNode().Name().c_str(), "%d_%d", &x, &y) == 2 && x >= low.x && x <= high.x &&
           y >= low.y && y <= high.y;
  }));
}

/// On the defence map, the first four seals, the last of which holds the prism tower's site.
void OpenTheSealsUpToThePrismSite(Player& player) {
  // The site must be out of reach before and within reach after, or the tests built on this helper
  // would prove nothing about seals. A failed ASSERT leaves this helper alone, and the calling
  // test runs on.
  ASSERT_EQ(CountOnCuredLand(kPrismSite), 0);
  // The points name the areas in the order in which they can be opened; (22, 14), for one, lies in
  // the area that starts at (18, 10). The pile to tap stands elsewhere on the map, which is why
  // its place is asked for before the view moves.
  for (const Point bar : {Point{22, 14}, Point{14, 22}, Point{30, 14}, Point{14, 30}}) {
    BringIntoView(player, MapMgr::GetSeallockAreaContentPoint(bar));
    player.Tap("unLockStateButton");
    // The tap has raised this flag by the time it returns, so the wait cannot end before the
    // animation has begun.
    player.WaitUntil([] { return !MapMgr::isFightSeallockPlayAnimation; });
    player.RunFor(3s);
  }
  ASSERT_EQ(CountOnCuredLand(kPrismSite), 1);
}

/// From the open laboratory, on the gold mine, which follows the sentry post.
void StartResearch(Player& player) {
  // The items of the list are numbered from 0, which makes the second one LaboratoryItem_1. The
  // panel has to be open beforehand, and it stays usable afterwards, so the research test calls
  // this three times in a row.
  player.Tap("typeList/LaboratoryItem_1/upgradeButton");
  player.Tap("laboratoryUpgradeButton");
  player.RunFor(1s);
}

/// Shown copies of an effect or a part, wherever they are.
int CountShown(const Node& node, std::string_view name) {
  // The walk goes on below a match and below hidden nodes too. A hidden node's descendants add
  // nothing, because ActiveInHierarchy is false for them as well.
  int count = node.ActiveInHierarchy() && node.Name() == name ? 1 : 0;
  for (const Handle<Node>& child : node.Children()) count += CountShown(*child, name);
  return count;
}
int CountShown(std::string_view name) {
  int count = 0;
  for (const Handle<Node>& root : Scene::Roots()) {
    if (root->Name() != "Templates") count += CountShown(*root, name);
  }
  return count;
}

// Counts objects of this one kind, to which the weeds belong: clearing one of them lowers the
// number by 1.
int CountObstacles() {
  return std::ssize(MapMgr::GetMapObjectListByType_ByTask(ObjectKind::RUIN_NON_DEFENSIVE_BUILDING));
}

TEST(Defence, AnUnlockedAreaFliesHomeAndIsOpenAtTheNextLogin) {
  // The first play opens one area and waits for it to settle, then opens a second and walks out
  // during its flight. The second play finds both open and the third still sealed, so neither
  // opening depends on the animation having run to its end.
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    player.Shot("defence_map");
    ShootFromAfar(player, "defence_piles");
    // Four piles are on show, with one piece for each of the 64 cells of an area.
    EXPECT_EQ(LandPiles::Pieces().size(), 4 * 64);
    // A sealed cell already has an entry in the grid, and it is the land in that entry that is
    // null until the seal opens.
    EXPECT_FALSE(MapMgr::GetMapGrid(kFirstArea)->land);
    for (const Loan<MapObject>& piece : LandPiles::Pieces())
      ASSERT_FALSE(piece->GetNode().Find("Cen")->ActiveSelf()) << "a pile shows the checkered tops alone";
    EXPECT_TRUE(MapMgr::GetMapGrid(26, 26)->land->GetNode().Find("Cen")->ActiveInHierarchy());
    EXPECT_EQ(MapMgr::GetSeallockAreaContentPoint({29, 30}), (Point{35, 38}));
    EXPECT_GT(EdgePiecesWithin({0, 0}, {52, 52}), 0) << "the open land is edged";
    // Nothing edges the sealed area yet. The same rectangle is counted again after the opening,
    // when it has to hold some pieces.
    EXPECT_EQ(EdgePiecesWithin(kFirstAreaCorner, kFirstAreaCorner + Point{7, 7}), 0);

    player.Tap("unLockStateButton");
    // Each piece lands in a puff of earth.
    player.WaitUntil([] { return CountShown("DefensiveLandUnlockEffect") > 0; }, 10s);
    player.RunFor(2s);
    player.Shot("defence_unlocking");
    player.WaitUntil([] { return !MapMgr::isFightSeallockPlayAnimation; });
    player.RunFor(3s);
    player.Shot("defence_unlocked");
    EXPECT_TRUE(MapMgr::GetMapGrid(kFirstArea)->land->ActiveSelf());
    // There are still four piles: the opened area's pieces no longer count, and another pile must
    // have come in their place, or the number would have dropped to 192.
    EXPECT_EQ(LandPiles::Pieces().size(), 4 * 64);
    EXPECT_GT(EdgePiecesWithin(kFirstAreaCorner, kFirstAreaCorner + Point{7, 7}), 0) << "the new land is edged";

    BringIntoView(player, MapMgr::GetSeallockAreaContentPoint({14, 22}));  // the second step's pile
    player.Tap("unLockStateButton");
    // One second is enough for the request to go out but not for the flight to end, so leaving now
    // cuts the animation short.
    player.RunFor(1s);
    player.Tap("baseCampEntranceButton");  // in mid-flight
    player.RunFor(15s);
  });
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    // The cell (20, 15) belongs to the area that was watched to the end, (12, 20) to the one left
    // in mid-flight, and (30, 14) to the next one, which nobody opened.
    EXPECT_EQ(MapMgr::GetMapGrid(kFirstArea)->State(), MapGridState::UnlockAndCured);
    EXPECT_EQ(MapMgr::GetMapGrid(12, 20)->State(), MapGridState::UnlockAndCured);
    EXPECT_EQ(MapMgr::GetMapGrid(30, 14)->State(), MapGridState::Locked);
  });
}

// The keep's menu stands at the window's foot, and the seal's tip keeps clear of it. A press on the tip closes the
// menu, and the tip still takes the tap, where it once slid back down under the finger and the release missed its
// button.
TEST(Defence, ASealsTipTakesTheTapThatClosesAMenu) {
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    TapObject(player, MapMgr::BaseCampMapObject);
    player.RunFor(500ms);
    ASSERT_TRUE(player.CanTap("detailItem/button")) << "the keep's menu is open";
    const auto tips = FightSeallockTipComponent::Live();
    // With exactly one tip alive, front() below is bound to be the tip of the seal that is about
    // to be opened.
    ASSERT_EQ(tips.size(), 1u);
    // This moves the view until the tip would stand 120 pixels above the window's foot, in the
    // middle, just where the menu is.
    LookSoThat(player, tips.front()->GetNode().Position(), {Screen::Width() / 2.f, 120});
    player.RunFor(500ms);
    player.Shot("defence_seal_tip_over_the_menu");
    // Nor do the arrow to new land and its words stand over the tip, which they followed above the menu.
    const Camera& camera = *ScreenGestureTool::MapCamera();
    // Projects two opposite corners of a world rectangle and sorts them per coordinate, so the
    // result keeps its min below its max whichever way round the camera puts them. This makes it
    // comparable with the tip's drawn rectangle.
    const auto onScreen = [&](const Rect& world) {
      const Vec2 one(camera.WorldToScreenPoint(Vec3(world.min, 0))),
          other(camera.WorldToScreenPoint(Vec3(world.max, 0)));
      return Rect{glm::min(one, other), glm::max(one, other)};
    };
    const Rect tip = tips.front()->DrawnRect();
    const Handle<Node> arrow = player.Find("UnLockTerrainArrow/spriteRenderer");
    // The arrow must really be showing, since a hidden one could pass the overlap checks for the
    // wrong reason.
    ASSERT_TRUE(arrow && arrow->ActiveInHierarchy());
    EXPECT_FALSE(onScreen(arrow->GetComponentInChildren<SpriteRenderer>()->WorldBounds()).Overlaps(tip));
    EXPECT_FALSE(
        onScreen(player.Find("UnLockTerrainArrow/dragText")->GetComponent<WorldLabel>()->WorldBounds()).Overlaps(tip));
    player.Tap("unLockStateButton");
    // This is read straight after the tap, without letting time pass, so it proves that this very
    // tap reached the button.
    EXPECT_TRUE(MapMgr::isFightSeallockPlayAnimation) << "the tap opened the seal";
    EXPECT_FALSE(player.CanTap("detailItem/button")) << "and closed the menu";
    player.WaitUntil([] { return !MapMgr::isFightSeallockPlayAnimation; });
    EXPECT_EQ(MapMgr::GetMapGrid(kFirstArea)->State(), MapGridState::UnlockAndCured);
  });
}

TEST(Defence, RepairsAndUpgradesOutlastALogin) {
  World world{Builder()};
  // The same state is checked right after the work and again after a new login. The gold falls
  // from 1000 to 950 by the mine's repair alone; the walls are repaired by the free button, and
  // the keep's two upgrades take no gold. The mine count of 2 is the one owned from the start and
  // the one repaired.
  const auto expectBuilt = [] {
    EXPECT_EQ(CountOnCuredLand(kMine), 2);
    EXPECT_EQ(CountOnCuredLand(kWallSite), 0);
    EXPECT_EQ(MapMgr::wallEntityList.All().size(), 8);
    EXPECT_EQ(MapMgr::BaseCampID, kKeep + 2);
    EXPECT_EQ(PlayerModel::GameData().Gold(), 950);
  };
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    UseMenu(player, kMineSite, "repairItem", "RepairRuinUI/repairButton");
    UseMenu(player, kWallSite, "repairItem", "RepairRuinUI/freeButton");
    // Each upgrade replaces the keep by one with the next id, so the second round has to look for
    // kKeep + 1.
    for (const int keep : {kKeep, kKeep + 1}) UseMenu(player, keep, "upgradeItem", "BaseCampMsgUI/upgradeButton");
    TapObject(player, FindOnMap(kKeep + 2));
    player.RunFor(500ms);
    EXPECT_FALSE(player.CanTap("upgradeItem/button")) << "the player's level allows no higher keep";
    BringIntoView(player, {24, 25});
    player.Shot("defence_walls");
    expectBuilt();
    // There is one message for the mine and one for the walls, although the second left no wall
    // site on open land: a single request covers all sites of its kind there.
    EXPECT_EQ(world.Server().Received(cmd::RepairRuins).size(), 2);
    const auto walls = MapMgr::wallEntityList.All();
    // The value is 0 for a wall with no wall beside it, so the count equals the size only if every
    // wall has a neighbour to join.
    EXPECT_EQ(std::ranges::count_if(walls, MapMgr::GetWallNearbyWallValue), std::ssize(walls));
  });
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    expectBuilt();
  });
}

TEST(Defence, NoRepairOrResearchStartsWhileTheConnectionIsDown) {
  // The raised sum rules out a lack of gold as the reason why nothing starts.
  World world{Builder().With(data::VariableMoney, 5000)};
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    // The count is taken while still connected, as the later check is that the sites on the map
    // are the same in number.
    const int sites = CountOnMap(kMineSite);
    world.Server().DropGameSocket();
    player.WaitUntil([] { return !GameMgr::GameNetMgr().IsConnected(); });
    // The request would be dropped, and its reply never come to clear the waiting flag.
    MapMgr::RepairRuins(FindOnMap(kMineSite), 0, true);
    LaboratoryModel::Server_ResearchRoomUpgradeEvent(ObjectKind::kGoldMine, 0);
    EXPECT_EQ(CountOnMap(kMineSite), sites);
    EXPECT_FALSE(MapMgr::ruinsServerRepairing);
    EXPECT_FALSE(LaboratoryModel::IsResearching());

    Reconnect(player);
    // After reconnecting, the game may stand in the camp or still on the defence map, and the way
    // there is taken only in the first case.
    if (GameMgr::GetGameState() != GameState::FightDefMap) GoToDefenceMap(player);
    UseMenu(player, kMineSite, "repairItem", "RepairRuinUI/repairButton");
    EXPECT_EQ(CountOnCuredLand(kMine), 2) << "repairs go on once the connection is back";
  });
}

TEST(Defence, ATowerRisesAsFarAsTheCodexAllows) {
  constexpr int kTowerSite = 410100, kMortarSite = 410200, kSecondTimber = 200203;
  // The three timbers lie at (9, 9), (10, 9) and (12, 9) with a gap at (11, 9). Dragging the last
  // one into the gap completes a run of three, which makes the discovery that the tower's third
  // level waits for, at the moment the test chooses.
  World world{Builder().WithClearedCamp().With(kSecondTimber, {{9, 9}, {10, 9}, {12, 9}})};
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    UseMenu(player, kMortarSite, "repairItem");
    player.Shot("repair_undiscovered");
    EXPECT_FALSE(player.CanTap("RepairRuinUI/repairButton"));
    {
      SCOPED_TRACE("the underlined discovery that the repair waits for shows its picture");
      const Handle<Label> waiting = player.Find("RepairRuinUI/waingText")->GetComponent<Label>();
      // The link's place depends on the text, so it is searched for along the middle height of the
      // label, from the left in steps of 4 pixels. The first hit is the link's edge, and the tap
      // goes 12 pixels further in. LinkAt takes local coordinates, hence the conversion. This
      // finds a link only if it crosses that middle height.
      const Rect line = waiting->GetRect().ScreenRect();
      std::optional<Vec2> link;
      for (float x = line.min.x; x < line.max.x && !link; x += 4) {
        if (waiting->LinkAt(waiting->GetRect().ScreenToLocal({x, line.Center().y})))
          link = Vec2(x + 12, line.Center().y);
      }
      ASSERT_TRUE(link) << waiting->Text();
      // Every tap shows the picture for two seconds, whether or not the picture of the tap before is still there.
      const auto shown = [] {
        // Exactly one picture must be alive, visible and holding a sprite; a second one left over
        // from an earlier tap would fail this too.
        const auto tips = PoolMgr_UIIconTip.Live();
        return tips.size() == 1 && tips.front()->GetNode().ActiveInHierarchy() && tips.front()->image->GetSprite();
      };
      constexpr Player::Seconds kNearlyGone = 1800ms;
      // The gaps cover both cases. After 5000 ms the old picture has gone by the next tap; after
      // 1500 or 1000 ms it is still up, and the new tap has to start its time afresh. For 5000 the
      // check falls at 1800 ms and the other 3200 ms follow; for 1500 it falls at the gap's end,
      // right before the next tap.
      for (const Player::Seconds gap : {5000ms, 1500ms, 1000ms, 5000ms}) {
        SCOPED_TRACE(gap.count());
        player.Tap(*link);
        player.RunFor(std::min(gap, kNearlyGone));
        EXPECT_TRUE(shown());
        if (gap > kNearlyGone) player.RunFor(gap - kNearlyGone);
      }
      // This last tap pins the two seconds from both sides: the picture is there after 1800 ms and
      // gone after 2300 ms.
      player.Tap(*link);
      player.RunFor(kNearlyGone);
      player.Shot("repair_undiscovered_tip");
      EXPECT_TRUE(shown());
      player.RunFor(500ms);
      EXPECT_TRUE(PoolMgr_UIIconTip.Live().empty()) << "the picture stays";
    }
    // The panel was left open by the call without a button and has to be closed before another
    // building can be tapped.
    player.Tap("RepairRuinUI/closeButton");
    player.RunFor(1s);
    UseMenu(player, kTowerSite, "repairItem", "RepairRuinUI/freeButton");
    // The repair has put up a tower of the second level at once, so it is kTowerSite + 2 that gets
    // tapped. The press on its upgrade button changes nothing yet, as the count below shows.
    UseMenu(player, kTowerSite + 2, "upgradeItem", "DefensiveBuildingMsgUI/upgradeButton");
    player.Shot("tower_needs_discovery");
    EXPECT_EQ(CountOnCuredLand(kTowerSite + 2), 1);
    player.Tap("DefensiveBuildingMsgUI/closeButton");

    GoToBaseCamp(player);
    DragCell(player, {12, 9}, {11, 9});
    // The discovery is announced after a while, and its window is put aside with the later button
    // before the way back to the defence map.
    player.RunFor(4s);
    player.Tap("laterButton");
    GoToDefenceMap(player);
    UseMenu(player, kTowerSite + 2, "upgradeItem", "DefensiveBuildingMsgUI/upgradeButton");
    // The same press that did nothing before now takes the tower to 410103, the discovery being
    // the difference.
    EXPECT_EQ(CountOnCuredLand(kTowerSite + 3), 1);
  });
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    EXPECT_EQ(CountOnCuredLand(kTowerSite + 3), 1);
  });
}

/// Bricks discovered while the walls are still sites announce walls of the second level, as an upgrade as every level
/// after the first is announced; the player gets them by repairing the sites, which rise to that level at once.
TEST(Defence, ANewLevelOfBuildingsThatAreAllRuinsIsAnnouncedAsAnUpgradeAndComesByRepair) {
  constexpr int kBricks = 300103;
  // Closing the gap at (11, 9) makes three stoneworks into the next id, 300103, which is kBricks.
  World world{Builder().WithClearedCamp().With(kStonework, {{9, 9}, {10, 9}, {12, 9}})};
  world.Play([&](Player& player) {
    DragCell(player, {12, 9}, {11, 9});
    player.WaitUntil([] { return CountOnMap(kBricks) > 0; });
    player.WaitUntil([&] { return player.CanTap("DefenItemUnlockUI/goRepairButton"); });
    // The texts are compared with the entries of the language table rather than with literal
    // words, so the check holds in whichever language the game runs.
    EXPECT_EQ(player.Find("DefenItemUnlockUI/toNextText")->GetComponent<Label>()->Text(),
              L10Mgr::GetText(TextId{219000008}));
    EXPECT_EQ(player.Find("DefenItemUnlockUI/goRepairButtonText")->GetComponent<Label>()->Text(),
              L10Mgr::GetText(TextId{219000012}));
    // Its Upgrade shows one of the sites, whose Repair is then one tap away.
    const Loan<MapObject> site = FollowTheNewDefence(player, "new_defence_of_ruins");
    EXPECT_EQ(site->Data()->Id(), kWallSite);
    player.Tap("repairItem/button");
    player.RunFor(1s);
    player.Tap("RepairRuinUI/freeButton");
    // The site skips the first level: 450100 becomes 450102 in a single repair.
    player.WaitUntil([] { return CountOnCuredLand(kWallSite + 2) > 0; });
  });
}

/// A find whose every building lies beyond the seals is told once a seal opens on one of them, also after a restart:
/// back in the camp the announcement comes, and its Repair shows the site, outlined, once the summary of the defences
/// since the last look is closed, which stands over it as the map comes.
TEST(Defence, ANewDefenceBeyondTheSealsIsAnnouncedOnceASealOpensOnIt) {
  World world{Builder().WithClearedCamp().With(kStardust, {{9, 9}, {10, 9}, {12, 9}})};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    DragCell(player, {12, 9}, {11, 9});
    player.RunFor(3s);
    // The merge must have worked before the quiet means anything, since a drag that failed would
    // bring no announcement either.
    ASSERT_EQ(IdAt({11, 9}), kStardust + 1);
    EXPECT_FALSE(UIMgr::IsOpen<DefenItemUnlockUICtrl>()) << "its site lies beyond the seals";
  });
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    OpenTheSealsUpToThePrismSite(player);
    EXPECT_FALSE(UIMgr::IsOpen<DefenItemUnlockUICtrl>());

    // The attack takes place after the seals are open and before the player goes home, which gives
    // the summary something to tell on the next visit to the defence map.
    BeginAttack(raider, world.Me().Id());
    EndAttack(raider, 1);
    GoToBaseCamp(player);
    player.WaitUntil(UIMgr::IsOpen<DefenItemUnlockUICtrl>, 5s);
    player.WaitUntil([&] { return player.CanTap("DefenItemUnlockUI/goRepairButton"); });
    player.RunFor(1s);
    player.Shot("new_defence_beyond_the_seals");
    player.Tap("DefenItemUnlockUI/goRepairButton");
    // Both conditions are needed: the game state names the map to be shown, and the flag tells
    // when that map has finished loading.
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.WaitUntil(UIMgr::IsOpen<BeAttackedShowUICtrl>, 5s);
    player.RunFor(2s);
    // The lambda reads the menu through the screen's instance at each call, so the waits below see
    // its present state.
    const auto menu = [] { return DefensiveSceneUICtrl::Instance()->view->semicircleComponentUI; };
    EXPECT_FALSE(menu()->GetNode().ActiveInHierarchy()) << "under the summary";
    player.Shot("new_defence_under_the_summary");
    player.Tap("BeAttackedShowUI/closeButton");
    // The menu alone is not enough, as the camera may still be on its way to the site when it
    // opens.
    player.WaitUntil([&] { return menu()->GetNode().ActiveInHierarchy() && !ScreenGestureTool::IsCameraMoving(); },
                     10s);
    player.RunFor(1s);
    player.Shot("new_defence_beyond_the_seals_shown");
    // The subject is asserted before it is followed, because it can be null while no object is
    // chosen.
    ASSERT_TRUE(menu()->Subject());
    EXPECT_EQ(menu()->Subject()->Data()->Id(), kPrismSite);
  });
}

/// Such a find is told once even when the game is quit on the defence map as soon as the seal has opened, before the
/// camp is seen: the next run tells it in the camp, and the run after that no more. So it is whether the find was made
/// in the run that opens the seal or came with the login, as one made on another device does.
TEST(Defence, ANewDefenceBeyondTheSealsIsAnnouncedOnceAfterAQuitOnTheDefenceMap) {
  for (const bool foundBefore : {false, true}) {
    SCOPED_TRACE(foundBefore ? "found on another device" : "found in the run");
    const Account account = Builder().WithClearedCamp().With(kStardust, {{9, 9}, {10, 9}, {12, 9}});
    // Each round gets a world of its own. In one the find is already in the account and no merge
    // is played; in the other the codex lacks it and the first play makes it by dragging.
    World world{foundBefore ? account.WithDiscovered({kStardust + 1}) : account};
    world.Play([&](Player& player) {
      if (!foundBefore) {
        DragCell(player, {12, 9}, {11, 9});
        player.RunFor(3s);
        ASSERT_EQ(IdAt({11, 9}), kStardust + 1);
      }
      GoToDefenceMap(player);
      OpenTheSealsUpToThePrismSite(player);
      // The pause gives an announcement time to appear if one were to come here. The play then
      // ends on the defence map, and that end is the quit.
      player.RunFor(3s);
      EXPECT_FALSE(UIMgr::IsOpen<DefenItemUnlockUICtrl>()) << "told in the camp";
    });
    world.Play([&](Player& player) {
      player.WaitUntil(UIMgr::IsOpen<DefenItemUnlockUICtrl>, 5s);
      player.WaitUntil([&] { return player.CanTap("DefenItemUnlockUI/laterButton"); });
      player.RunFor(1s);
      player.Shot(foundBefore ? "new_defence_found_elsewhere_after_a_quit" : "new_defence_after_a_quit");
      player.Tap("DefenItemUnlockUI/laterButton");
      player.WaitUntil([] { return !UIMgr::IsOpen<DefenItemUnlockUICtrl>(); });
    });
    world.Play([&](Player& player) {
      // Five seconds is as long as the previous play was ready to wait for the window, so a second
      // telling would have shown by now.
      player.RunFor(5s);
      EXPECT_FALSE(UIMgr::IsOpen<DefenItemUnlockUICtrl>()) << "told once";
    });
  }
}

TEST(Defence, ATowerAboveWhatTheCodexGrantsStaysAsItIs) {
  static constexpr int kTowerSite = 410100, kLogPile = 200202;  // the log pile grants the first level
  // The save takes two edits: the cells mark their towers as repaired, and the mapping sets the
  // level that all towers of this site id share. Together they show as 410103, two levels above
  // what the log pile grants.
  World world{Builder().WithDiscovered({kStonework, kLogPile}).Edited([](SavedGame& saved) {
    data::DefensiveData& defence = *saved.mutable_defensive();
    for (auto& [key, cell] : *defence.mutable_gridmap()) {
      if (cell.griddata().baseid() == kTowerSite) cell.mutable_griddata()->set_repaired(true);
    }
    (*defence.mutable_buildingmapping())[kTowerSite].set_currentlevel(3);
  })};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    const int towers = CountOnCuredLand(kTowerSite + 3);
    // Without a tower to start with, the unchanged counts below would hold trivially.
    ASSERT_GT(towers, 0);
    UseMenu(player, kTowerSite + 3, "upgradeItem", "DefensiveBuildingMsgUI/upgradeButton");
    EXPECT_EQ(CountOnCuredLand(kTowerSite + 3), towers) << "the panel lets no press through";
    MapMgr::RequestUpgradeDefenceEntity(FindOnMap(kTowerSite + 3));  // nor does the map, if one came
    player.RunFor(1s);
    EXPECT_EQ(CountOnCuredLand(kTowerSite + 3), towers);
    EXPECT_EQ(CountOnMap(kTowerSite + 4), 0);
  });
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    EXPECT_EQ(CountOnMap(kTowerSite + 4), 0);
  });
}

TEST(Defence, ATappedTowerShowsItsReachUntilTheNextPress) {
  constexpr int kTowerSite = 410100, kLogPile = 200202;
  World world{Builder().WithClearedCamp().WithDiscovered({kStonework, kLogPile})};
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    // The log pile grants the first level alone, so this repair ends at kTowerSite + 1.
    UseMenu(player, kTowerSite, "repairItem", "RepairRuinUI/freeButton");
    EXPECT_EQ(ShownRings(), 0);
    TapObject(player, FindOnMap(kTowerSite + 1));
    player.RunFor(500ms);
    EXPECT_GT(ShownRings(), 0);
    player.Shot("tower_reach");
    TapCell(player, kFreeCell);
    player.RunFor(500ms);
    EXPECT_EQ(ShownRings(), 0);
  });
}

TEST(Defence, AResearchEndsByTimerByDiamondsOrWhileLoggedOut) {
  // Three researches in a row take the mine from kMine to kMine + 3: the first runs out on the
  // clock, the second is bought off with diamonds, and the third ends between the plays.
  World world{Builder().With(data::VariableMoney, 5000)};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    for (const int keep : {kKeep, kKeep + 1}) UseMenu(player, keep, "upgradeItem", "BaseCampMsgUI/upgradeButton");
    UseMenu(player, kLaboratorySite, "repairItem", "RepairRuinUI/repairButton");
    UseMenu(player, kLaboratorySite + 1, "enterItem");
    player.Shot("laboratory");
    StartResearch(player);
    player.Shot("laboratory_busy");
    // The game's clock is moved on rather than waited for, with the laboratory still open, so the
    // next research can start from the same panel.
    player.Skip(125s);
    EXPECT_EQ(CountOnMap(kMine + 1), 1);

    StartResearch(player);
    player.Tap("upgradingAddSpeedButton");
    player.WaitUntil([] { return CountOnMap(kMine + 2) == 1; });
    EXPECT_LT(PlayerModel::GameData().Diamond(), 500);

    StartResearch(player);
    // The four sums come to 4200, for the laboratory's repair and the three researches, and leave
    // 800. Speeding up the second is paid in diamonds and does not show here.
    EXPECT_EQ(PlayerModel::GameData().Gold(), 5000 - 300 - 300 - 900 - 2700);
  });
  // Time passes while nobody is logged in, so the third research has to be settled from what was
  // stored when the next play enters.
  world.Skip(3h);
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    EXPECT_EQ(CountOnMap(kMine + 3), 1);
    EXPECT_FALSE(LaboratoryModel::IsResearching());
  });
}

TEST(Defence, ANewAccountOnTheDeviceHasNoneOfTheLastOnesLaboratoryLevels) {
  constexpr int kDeepMineSite = 470200;
  World world{Builder().With(data::VariableMoney, 5000)};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    BringIntoView(player, MapMgr::GetSeallockAreaContentPoint({22, 14}));  // the first step, which holds the site
    player.Tap("unLockStateButton");
    player.WaitUntil([] { return !MapMgr::isFightSeallockPlayAnimation; });
    player.RunFor(3s);
    UseMenu(player, kDeepMineSite, "repairItem", "RepairRuinUI/repairButton");
    // The row must exist for the first account, or finding none after the change of account would
    // say nothing.
    ASSERT_TRUE(LaboratoryModel::CurrentRow(ObjectKind::kSecondGoldMine));
    GoToBaseCamp(player);
    // Logging out and entering again happens within one play, thus in one process, where levels
    // held in memory would live on unless the model drops them.
    LogOut(player);
    EnterGame(player);
    EXPECT_FALSE(LaboratoryModel::CurrentRow(ObjectKind::kSecondGoldMine)) << "a guest has built no deep mine";
    EXPECT_EQ(LaboratoryModel::CurrentRow(ObjectKind::kGoldMine)->id, kMine);
  });
}

/// The stock's bar ends with its last cell on a window wider than its cells, centred, and spans a window that they
/// fill.
TEST(Defence, TheStockBarEndsWithItsCells) {
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    for (const int width : {1800, 1334}) {
      // The size is set before the editor opens, so the bar is laid out for it from the start.
      Screen::SetSize(width, 750);
      OpenEditor(player);
      const Rect bar = player.Find("stock")->GetComponent<RectTransform>()->ScreenRect();
      // The cells' right edges are compared and the furthest kept, whatever the order of the list.
      float cellsEnd = 0;
      for (const auto& cell : player.Find("editFormationScrollView")->GetComponent<KDScrollView>()->ItemList()) {
        cellsEnd = std::max(cellsEnd, cell->ItemRect().ScreenRect().max.x);
      }
      const float fromCellsToEnd = bar.max.x - cellsEnd, middle = (bar.min.x + bar.max.x) / 2;
      if (width == 1800) {
        player.Shot("editor_stock_wide");
        EXPECT_NEAR(fromCellsToEnd, 12, 1) << "the bar ends a margin after its tenth cell";
      } else {
        // The two margins of 12 pixels leave 1310 of the 1334.
        EXPECT_NEAR(bar.Width(), static_cast<float>(width) - 24, 1) << "the bar spans the window";
      }
      EXPECT_NEAR(middle, static_cast<float>(width) / 2, 1) << width;
      // Cancelling asks for a confirmation, and the editor closes only some time after it. The
      // wait keeps the next round from opening the editor while the old edit still runs.
      player.Tap("EditFormationUI/cancelButton");
      player.Tap("ConfirmUI/okButton");
      player.WaitUntil([] { return !EditFormationModel::StartOperation(); });
    }
  });
}

TEST(Defence, TheEditorCancelsOrSavesALayout) {
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    // The mine's place is noted before the editor opens, since later checks ask whether it has
    // come back there.
    const Point home = FindOnMap(kMine)->StaticPos();
    OpenEditor(player);
    DragCell(player, home, FindOnMap(kKeep)->StaticPos());
    EXPECT_EQ(IdAt(home), kMine) << "an occupied place refuses the drop";
    DragCell(player, home, kFreeCell);
    EXPECT_EQ(IdAt(kFreeCell), kMine);
    player.Tap("reconnaissanceButton");
    player.Shot("editor_scouting");
    // The mine's new place is entered once in the list of ignored cells, which is kept by a cell's
    // lower left corner.
    EXPECT_EQ(std::ranges::count(MapMgr::battleIgnoreGridList, kFreeCell.DownLeft()), 1);

    player.Tap("removeAllButton");
    player.RunFor(500ms);
    player.Shot("editor_remove_all");
    player.Tap("DoubleConfirmTipUI/oKButton");
    player.RunFor(1s);
    player.Tap("completeButton");
    player.RunFor(500ms);
    player.Shot("editor_stock");
    EXPECT_TRUE(EditFormationModel::StartOperation()) << "buildings are still in the stock";
    // Cancelling undoes both the emptied map and the drag made before it, so the mine is back at
    // home and not at the cell it had been moved to.
    player.Tap("EditFormationUI/cancelButton");
    player.Tap("ConfirmUI/okButton");
    player.WaitUntil([] { return !EditFormationModel::StartOperation(); });
    EXPECT_EQ(IdAt(home), kMine);
    EXPECT_EQ(IdAt(kFreeCell), 0);

    OpenEditor(player);
    UseMenu(player, kMine, "SemicircleComponentItem_EFRemoveMapObject");
    // The view is set before the press, because ScreenPointOf gives the cell's place on the window
    // as it is now, and from the press on the finger is busy with the card.
    BringIntoView(player, kFreeCell);
    const Vec2 card = player.Locate("editFormationScrollView/bgImage");
    player.Press(card);
    // The finger first leaves the row of cards upwards and then heads for the cell.
    player.MoveTo(card + Vec2(0, 200));
    player.MoveTo(ScreenPointOf(kFreeCell));
    player.Shot("editor_dragging");
    player.Release();
    TapObject(player, FindOnMap(kMine));
    player.RunFor(500ms);
    // The outline must be there before the edit is completed, or its absence afterwards would
    // prove nothing.
    ASSERT_GT(ShownRings<MapObjectOutline>(), 0) << "the mine is selected";
    player.Tap("completeButton");
    player.RunFor(1s);
    EXPECT_FALSE(EditFormationModel::StartOperation());
    EXPECT_EQ(ShownRings<MapObjectOutline>(), 0) << "nothing stays selected after the edit";
  });
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    // The first edit was cancelled and the second completed, so the stored place is the one from
    // the second.
    EXPECT_EQ(FindOnMap(kMine)->StaticPos(), kFreeCell);
    EXPECT_GT(FindOnMap(kMine)->Data()->fixedOutPutAmount, 0) << "its stock has moved with it";
  });
}

TEST(Defence, AFilterSwitchedOnInMidDragSendsTheBuildingBack) {
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    const Point home = FindOnMap(kMine)->StaticPos();
    OpenEditor(player);
    // HoldOver leaves the finger down, so the drag is still open when the filter changes.
    HoldOver(player, home, kFreeCell);
    // As a second finger would, while the first still holds the mine: the interface takes only the first.
    player.Find("onlyShowWallButton")->GetComponent<Button>()->onClick.Raise();
    // One step runs between the click and the release, and so the filter takes effect while the
    // mine is in the air.
    player.Step();
    player.Release();
    player.RunFor(500ms);
    // IdAt answers for hidden objects too, which lets the mine's return be checked while the
    // filter still hides it.
    EXPECT_EQ(IdAt(home), kMine);
    EXPECT_EQ(IdAt(kFreeCell), 0);
    EXPECT_FALSE(FindOnMap(kMine)->ActiveSelf()) << "only walls show";

    // The same button switches the filter off again.
    player.Tap("onlyShowWallButton");
    EXPECT_TRUE(FindOnMap(kMine)->ActiveSelf());
    DragCell(player, home, kFreeCell);
    EXPECT_EQ(IdAt(kFreeCell), kMine) << "the editor takes drags again";
  });
}

TEST(Defence, ALiftedWallsNeighboursHoldOnToItUntilItIsSetDown) {
  static constexpr Point kLifted{21, 27};  // the end of a line, which leaves no gap to be linked
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    UseMenu(player, kWallSite, "repairItem", "RepairRuinUI/freeButton");
    OpenEditor(player);
    // Of two walls side by side, the one to the south or the west reaches out to the other.
    Handle<Node> arm;
    for (const auto& [side, name] : {std::pair{Point::kSouth, "armUp"}, std::pair{Point::kWest, "armRight"}}) {
      // The cell may be empty, in which case the loan is null and that side is skipped. One
      // neighbouring wall is enough; should both sides have one, the later one is used.
      const Loan<MapObject> neighbour = MapMgr::GetEntity(kLifted + side);
      if (neighbour && neighbour->Data()->IsWall()) arm = neighbour->GetNode().FindDescendant(name);
    }
    ASSERT_TRUE(arm && arm->ActiveInHierarchy());
    HoldOver(player, kLifted, kFreeCell);
    player.Shot("editor_wall_lifted");
    EXPECT_TRUE(arm->ActiveInHierarchy()) << "it still reaches out to the wall in the air";
    player.Release();
    player.RunFor(500ms);
    EXPECT_EQ(IdAt(kFreeCell), kWallSite + 1);
    EXPECT_FALSE(arm->ActiveInHierarchy());
  });
}

TEST(Defence, ALinkPieceBetweenNoWallsComesBackFromACancelledEdit) {
  static constexpr int kLinkPiece = 450201;
  static constexpr Point kLoneCell = kFreeCell + Point{1, 0};
  World world{Builder().Edited([](SavedGame& saved) {
    auto& cells = *saved.mutable_defensive()->mutable_gridmap();
    // The grid's keys are x times 1000 plus y, so the cell (31, 24) is stored under 31024. at()
    // expects the cell to be in the save already.
    data::DefensiveGridData& cell = *cells.at(kLoneCell.x * 1000 + kLoneCell.y).mutable_griddata();
    cell.set_baseid(kLinkPiece);
    cell.set_repaired(true);
    cell.set_onlyid(saved.defensive().only_id() + 1);
  })};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    ASSERT_EQ(IdAt(kLoneCell), kLinkPiece);
    // An empty list of joined walls is the case under test: the piece has to be put back although
    // no wall leads to it.
    EXPECT_TRUE(FindOnMap(kLinkPiece)->linkMapObject.empty()) << "no wall stands beside it";
    OpenEditor(player);
    player.Tap("removeAllButton");
    player.RunFor(500ms);
    player.Shot("editor_remove_all");
    player.Tap("DoubleConfirmTipUI/oKButton");
    player.RunFor(1s);
    EXPECT_EQ(IdAt(kLoneCell), 0);
    player.Tap("EditFormationUI/cancelButton");
    player.Tap("ConfirmUI/okButton");
    player.WaitUntil([] { return !EditFormationModel::StartOperation(); });
    EXPECT_EQ(IdAt(kLoneCell), kLinkPiece);
    EXPECT_EQ(IdAt(FindOnMap(kMine)->StaticPos()), kMine);
  });
}

/// Two walls with a link piece between them: the editor sends the piece as the map holds it, and the server keeps it,
/// under an id of its own. A piece that joins no two of the player's walls, or that is not of their level, is refused,
/// and the id that a message names for a piece sets nothing.
TEST(Defence, AnEditKeepsALinkBetweenTwoWallsAndNoOtherLink) {
  static constexpr int kLink = 450201;
  static constexpr Point kWest = kFreeCell, kGap = kFreeCell + Point{1, 0}, kEast = kFreeCell + Point{2, 0};
  World world{Builder().Edited([](SavedGame& saved) {
    data::DefensiveData& map = *saved.mutable_defensive();
    // The three objects take the next three numbers, and the counter is stored at the last of
    // them. From a counter n the west wall gets n + 1, the link n + 2 and the east wall n + 3.
    uint32_t onlyId = map.only_id();
    for (const auto& [cell, id] : {std::pair{kWest, kWallSite}, {kGap, kLink}, {kEast, kWallSite}}) {
      data::DefensiveGridData& object = *map.mutable_gridmap()->at(cell.x * 1000 + cell.y).mutable_griddata();
      object.set_baseid(id);
      object.set_repaired(true);
      object.set_onlyid(++onlyId);
    }
    map.set_only_id(onlyId);
    // A cell stores the site's id and the mapping holds the level, so walls at level 1 are still
    // written as 450100 in the save.
    data::BuildingMappingData& walls = (*map.mutable_buildingmapping())[kWallSite];
    walls.set_currentlevel(1);
    walls.set_mappinglevel(1);
  })};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    ASSERT_EQ(IdAt(kGap), kLink);
    ASSERT_EQ(FindOnMap(kLink)->linkMapObject.size(), 2u) << "it joins the two walls";
    OpenEditor(player);
    player.Tap("completeButton");
    player.RunFor(1s);
    EXPECT_FALSE(EditFormationModel::StartOperation());
  });
  const auto sent = world.Server().Received<network::EditDefensiveMapEvent>(cmd::EditDefensiveMap);
  ASSERT_EQ(sent.size(), 1u);
  const network::EditDefensiveMapEvent honest = sent.back();
  const auto key = [](Point cell) { return static_cast<uint32_t>(cell.x * 1000 + cell.y); };
  ASSERT_TRUE(honest.gridmap().contains(key(kGap)));
  // The save is read anew on every call, so each check sees what the server holds at that moment.
  const auto stored = [&](Point cell) { return world.Me().Saved().defensive().gridmap().at(key(cell)).griddata(); };
  EXPECT_EQ(stored(kGap).baseid(), static_cast<uint32_t>(kLink));
  EXPECT_EQ(stored(kWest).baseid(), static_cast<uint32_t>(kWallSite));
  const uint32_t counter = world.Me().Saved().defensive().only_id();
  // Before the edit the link's number was one below the counter, so the two can be equal only if
  // the server has given the link a new number.
  EXPECT_EQ(stored(kGap).onlyid(), counter) << "the link has an id of the server's counter";

  // What a hostile client might send in place of the honest edit.
  struct Forgery {
    const char* what;
    Point cell;
    int linkId;
    uint32_t onlyId;
    int code;
  };
  // The ids are read from kLink, 450201: four more is the same piece at level 5, and a hundred
  // more, 450301, is the piece for the other direction. The cells besides the gap are (33, 24),
  // next to the east wall alone, and (30, 26), next to neither.
  const Forgery forgeries[] = {
      {"the honest link again, naming the highest id", kGap, kLink, UINT32_MAX, network::StatusSuccess},
      {"a link of level 5 between walls of level 1", kGap, kLink + 4, 0, network::StatusAddWallLinkError},
      {"a link across the line of the walls", kGap, kLink + 100, 0, network::StatusAddWallLinkError},
      {"a link beside one wall only", kEast + Point{1, 0}, kLink, 0, network::StatusAddWallLinkError},
      {"a link on a free cell between no walls", kFreeCell + Point{0, 2}, kLink, 0, network::StatusAddWallLinkError},
  };
  for (const Forgery& forgery : forgeries) {
    SCOPED_TRACE(forgery.what);
    network::EditDefensiveMapEvent edit = honest;
    // The honest link goes first, so the forged one is the sole link in the message even when it
    // lies on another cell. For the gap itself the next line makes a fresh entry.
    edit.mutable_gridmap()->erase(key(kGap));
    data::DefensiveGridInfo& link = (*edit.mutable_gridmap())[key(forgery.cell)];
    link.mutable_coordinate()->set_x(forgery.cell.x);
    link.mutable_coordinate()->set_y(forgery.cell.y);
    link.mutable_griddata()->set_baseid(forgery.linkId);
    link.mutable_griddata()->set_repaired(true);
    link.mutable_griddata()->set_onlyid(forgery.onlyId);
    EXPECT_EQ(world.Me().Try(cmd::EditDefensiveMap, edit), forgery.code);
    // Had the id from the message been taken over, the first entry would have driven the counter
    // to the top of its range. The allowance of 10 covers the numbers that the server hands out
    // itself.
    EXPECT_LT(world.Me().Saved().defensive().only_id(), counter + 10) << "the map's id counter goes on by itself";
    // A refused edit leaves the stored layout as it was, with the link in the gap.
    EXPECT_EQ(stored(kGap).baseid(), static_cast<uint32_t>(kLink));
  }
}

TEST(Defence, AnInterruptedEditIsRebuilt) {
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    OpenEditor(player);
    player.LeaveFor(5s);
    // These changes come after the player has been away and returned, and the rebuilt edit has to
    // contain them as well.
    DragCell(player, FindOnMap(kMine)->StaticPos(), kFreeCell);
    UseMenu(player, kKeep, "SemicircleComponentItem_EFRemoveMapObject");
  });
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    ASSERT_TRUE(EditFormationModel::HasCacheData());
    const Point keepCell = FindOnMap(kKeep)->StaticPos();
    // Until the player agrees to go on, the map shows the saved layout and not the interrupted
    // one.
    EXPECT_EQ(IdAt(kFreeCell), 0);
    OpenEditor(player);
    player.Tap("ConfirmUI/okButton");
    player.WaitUntil(EditFormationModel::StartOperation);
    EXPECT_EQ(IdAt(kFreeCell), kMine);
    EXPECT_EQ(IdAt(keepCell), 0);

    // Closing the whole interface ends the edit without saving: the mine and the keep are back in
    // their old places.
    UIMgr::HideAllUI();
    EXPECT_EQ(IdAt(keepCell), kKeep);
    EXPECT_EQ(IdAt(kFreeCell), 0);
  });
}

TEST(Defence, AnEditInterruptedBelowLevelTenIsTakenUpOrDropped) {
  // The button shows from a lower level than ten, and an edit begun there must not lock the player out of it.
  World world{Account::PastTutorial().AtLevel(8)};
  const auto interrupt = [&] {
    world.Play([](Player& player) {
      GoToDefenceMap(player);
      OpenEditor(player);
      player.LeaveFor(5s);
      DragCell(player, FindOnMap(kMine)->StaticPos(), kFreeCell);
      player.LeaveFor(5s);
    });
  };
  // Both rounds use the same world, so the second interruption starts from what the first round
  // left behind. There the editor is opened without a question being answered, which works only if
  // no interrupted edit is pending any more.
  for (const bool resumes : {true, false}) {
    SCOPED_TRACE(resumes ? "go on" : "start anew");
    interrupt();
    world.Play([&](Player& player) {
      GoToDefenceMap(player);
      ASSERT_TRUE(EditFormationModel::HasCacheData());
      OpenEditor(player);
      // The button's name is spelled this way in the interface, and the path has to match it
      // letter by letter.
      player.Tap(resumes ? "ConfirmUI/okButton" : "ConfirmUI/cacnelButton");
      player.WaitUntil(EditFormationModel::StartOperation);
      EXPECT_EQ(IdAt(kFreeCell), resumes ? kMine : 0);
      UIMgr::HideAllUI();
    });
  }
}

// The server takes what the game grows: below level 8, where the rarest obstacle does not grow yet, and above it.
TEST(Defence, ObstaclesRegrowUpToTheLimitAndCanBeCleared) {
  for (const int level : {7, 12}) {
    SCOPED_TRACE(level);
    World world{Builder(level)};
    world.Skip(30 * 24h);
    // Each play runs in a process of its own, which reads the tables for itself.
    const auto limit = [level] { return TableDataMgr::GetSingleRoleLevelTableData(level)->rebirthBlockLimit; };
    world.Play([&](Player& player) {
      GoToDefenceMap(player);
      EXPECT_EQ(CountObstacles(), limit());
      // Clearing an obstacle goes through the same menu entry as a repair.
      UseMenu(player, kWeeds, "repairItem");
      player.RunFor(3s);
    });
    world.Play([&](Player& player) {
      GoToDefenceMap(player);
      EXPECT_EQ(CountObstacles(), limit() - 1) << "as the server stored them";
    });
    // One message over both plays: the first login grew the obstacles, and the second, one short
    // of the limit and with no time gone by, asked for none.
    EXPECT_EQ(world.Server().Received(cmd::GenerateRenewableObstacles).size(), 1);
  }
}

// The obstacles that regrow take a cell of the free ground that the map shows, of its first land or of an area opened
// since, and the server, which refuses one on the sea, on a sealed area or under another object, takes each of them.
TEST(Defence, ObstaclesMayRegrowOnEveryCellOfTheFreeGroundThatTheMapShows) {
  constexpr int kAreasOpened = 4;
  World world{Account::PastTutorial().AtLevel(30)};
  for (int area = 1; area <= kAreasOpened; ++area) {
    // The areas are opened by requests to the server, without a play, so the game meets them as
    // land opened earlier.
    network::UnlockDefensiveTerrainEvent unlock;
    unlock.set_foggyid(area);
    world.Me().Ask(cmd::UnlockDefensiveTerrain, unlock);
  }
  // The first visit grows obstacles up to the limit, and the second, at which many more have grown due, none.
  world.Skip(30 * 24h);
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    player.RunFor(3s);
  });
  world.Skip(100 * 24h);
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    player.RunFor(3s);
    // The cells come from the game's own map, so the loop below sets the game's idea of free
    // ground against the server's.
    const std::vector<Point> ground = MapMgr::GroundEmptyList();
    EXPECT_TRUE(std::ranges::any_of(ground, [](Point cell) { return cell.x >= 18 && cell.x <= 25 && cell.y <= 17; }))
        << "the first area that was opened";
    // A short or empty list would let the loop pass after trying next to nothing.
    ASSERT_GT(ground.size(), 300);
    // The level's limit takes them a few at a time: before each claim the obstacles go and the clock goes back.
    const int limit = TableDataMgr::GetSingleRoleLevelTableData(30)->rebirthBlockLimit;
    // The cells are claimed in batches of the limit's size. With a limit of 10, the batches would
    // start at cells 0, 10, 20 and so on, and the last may be shorter. The limit has to be above 0
    // for the loop to advance.
    for (std::size_t first = 0; first < ground.size(); first += limit) {
      world.Me().Edit([](SavedGame& game) {
        game.mutable_defensive()->set_rebirthblocktime(0);
        for (auto& [key, cell] : *game.mutable_defensive()->mutable_gridmap()) {
          const int id = static_cast<int>(cell.griddata().baseid());
          if (KindOfObject(id) == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING) cell.clear_griddata();
        }
      });
      network::GenerateRenewableObstaclesEvent grown;
      grown.set_refreshtime(TimerMgr::TimestampMillisecond());
      // The counter is read afresh for each claim, and the new ids go on from it without repeats.
      uint32_t onlyId = world.Me().Saved().defensive().only_id();
      for (const Point cell : ground | std::views::drop(first) | std::views::take(limit)) {
        data::DefensiveGridData& weeds = (*grown.mutable_blockposition())[ComUtil::SerializePointId(cell)];
        weeds.set_baseid(kWeeds);
        weeds.set_onlyid(++onlyId);
      }
      EXPECT_EQ(world.Me().Try(cmd::GenerateRenewableObstacles, grown), network::StatusSuccess)
          << ground[first].ToString();
    }
  });
}

TEST(Defence, TheTerrainEditorKeepsNothingWithoutTheCard) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    UIMgr::HideAllUI();
    MapMgr::EnterTerrainEdit();
    UIMgr::ShowUI<EditorTerrainUICtrl>();
    // The save is confirmed, yet the editor stays open and the flag stays set, because the save
    // did not go through. The confirmation then has to be closed before the editor itself can be.
    player.Tap("saveButton");
    player.Tap("confirmButton");
    player.RunFor(1s);
    player.Shot("terrain_editor");
    EXPECT_TRUE(GameMgr::editorTerrain);
    player.Tap("confirmCloseButton");
    player.Tap("EditorTerrainUI/closeButton");
    player.WaitUntil([] { return !UIMgr::IsOpen<EditorTerrainUICtrl>(); });
    EXPECT_FALSE(GameMgr::editorTerrain);
  });
}

TEST(Defence, OneButtonCollectsAllMinesThatAreReady) {
  // This is the gold that one mine gives each time it is collected.
  constexpr int kCharge = 150;
  World world{Builder()};
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    UseMenu(player, kMineSite, "repairItem", "RepairRuinUI/repairButton");
    player.Skip(31min);
    player.Shot("defence_mines_ready");
    player.Tap("OutputReceiveItem/receiveButton");
    player.RunFor(500ms);
    player.Shot("defence_mines_collected");
    // Two mines give 300, for 1250 in all, and the single message shows that one request collected
    // from both.
    EXPECT_EQ(PlayerModel::GameData().Gold(), 950 + 2 * kCharge);
    EXPECT_EQ(world.Server().Received(cmd::CollectMaterials).size(), 1);
    EXPECT_FALSE(player.CanTap("OutputReceiveItem/receiveButton"));
    // This drag is made on the map itself, with the editor closed, and the next play checks that
    // the new place was stored.
    DragCell(player, FindOnMap(kMine)->StaticPos(), kFreeCell);
    player.RunFor(1s);
  });
  world.Skip(31min);
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    EXPECT_EQ(IdAt(kFreeCell), kMine);
    BringIntoView(player, kFreeCell);
    player.Tap("OutputReceiveItem/receiveButton");
    player.RunFor(1s);
    // Two rounds of two mines add 600 to the 950, which makes 1550; the moved mine is as
    // productive as before.
    EXPECT_EQ(PlayerModel::GameData().Gold(), 950 + 4 * kCharge);
  });
}

TEST(Defence, AnotherPlayerAttacksTheEditedLayout) {
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    UseMenu(player, kWallSite, "repairItem", "RepairRuinUI/freeButton");
    OpenEditor(player);
    DragCell(player, FindOnMap(kMine)->StaticPos(), kFreeCell);
    // One wall is moved along with the mine, so that the raider's view can be checked for a change
    // in the walls too.
    DragCell(player, {21, 23}, {20, 27});
    player.Tap("onlyShowWallButton");
    player.Shot("editor_only_walls");
    player.Tap("completeButton");
    player.RunFor(1s);
  });
  const TestUser raider = world.AddPlayer("tablet", Builder());
  world.PlayOn("tablet", [&](Player& player) {
    network::OrientationMatchEvent match;
    // The match names the first player as the defender, so the raider is sure to meet this layout
    // and no other.
    match.set_defenderid(world.Me().Id());
    BattleModel::MatchPlayer(raider.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, match));
    BattleModel::EnterTheMatch(BattleType::Match);
    player.WaitUntil(
        [] { return BattleSystem::CurrentProgress() == BattleProgress::Reconnoiter && !MapMgr::loadingMap; });
    player.RunFor(3s);
    player.Shot("defence_as_attacked");
    EXPECT_EQ(IdAt(kFreeCell), kMine);
    // The wall shows at level 1 in its new place, and its old cell (21, 23) is empty for the
    // raider as well.
    EXPECT_EQ(IdAt({20, 27}), kWallSite + 1);
    EXPECT_EQ(IdAt({21, 23}), 0);
  });
}

TEST(Defence, LeavingTheMapInMidEditPutsEverythingBack) {
  World world{Builder()};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    const Point mineCell = FindOnMap(kMine)->StaticPos();
    const Point keepCell = FindOnMap(kKeep)->StaticPos();
    OpenEditor(player);
    DragCell(player, mineCell, kFreeCell);
    UseMenu(player, kKeep, "SemicircleComponentItem_EFRemoveMapObject");
    // The scene is changed by a direct call, past the editor's own cancel and complete buttons,
    // with one building moved and another in the stock.
    GameMgr::InMainScene();
    player.RunFor(4s);
    EXPECT_EQ(CountOnMap(kKeep) + CountOnMap(kMine), 0);
    // The return is made in the same play, so the restored layout cannot be the work of a new
    // login. The keep must be visible again as well as present in the grid.
    GoToDefenceMap(player);
    EXPECT_EQ(IdAt(mineCell), kMine);
    EXPECT_EQ(IdAt(keepCell), kKeep);
    EXPECT_TRUE(FindOnMap(kKeep)->ActiveSelf());
    EXPECT_EQ(IdAt(kFreeCell), 0);
  });
}

}  // namespace
