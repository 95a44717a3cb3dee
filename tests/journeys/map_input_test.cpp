// Moving objects and the camera on the base camp, by finger and by mouse.

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "game/companion/vuzi_entity.h"
#include "game/map/input/click_object_mgr.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"

namespace {

using ScreenGestureTool::CameraOrthoHalfHeight;
using ScreenGestureTool::MapCameraPos;

constexpr int kTulip = 100201;
constexpr int kHeart = 100301;
constexpr int kHill = 300201;  // two cells by two

constexpr Point kTulipCell{9, 11};
constexpr Point kHeartCell{12, 11};
constexpr Point kFreeCell{10, 9};

// Returns the account by value, so a test can add objects, healed land or dead land to its own
// copy before the World is built. kFreeCell stays empty here, so a drop on it has nothing to push
// aside.
Account Garden() {
  return Account::PastTutorial()
      .WithClearedCamp()
      .With(kTulip, {{kTulipCell.x, kTulipCell.y}})
      .With(kHeart, {{kHeartCell.x, kHeartCell.y}});
}

const Vec2 kMiddle = Vec2(Screen::kDesignWidth, Screen::kDesignHeight) / 2.f;

/// It is drawn on its cells, and can be operated again.
void ExpectAtRest(Point cell, int id) {
  // An ASSERT leaves this helper, not the calling test. It stops here when the cell is empty (IdAt
  // gives 0) or holds another object, so the lines below do not read a missing one.
  ASSERT_EQ(IdAt(cell), id) << cell.ToString();
  const Loan<MapObject> object = MapMgr::GetEntity(cell);
  // Depth is left out of the distance. An object still on its way fails the 0.01 tolerance, so
  // tests that release the finger themselves let the game run for 500 ms before they come here.
  EXPECT_LT(glm::distance(Vec2(object->GetNode().Position()), Vec2(MapMgr::GetWorldPosByPoint(cell))), 0.01f);
  EXPECT_EQ(object->CurrentStatus, StatusName::Idle);
  EXPECT_EQ(object->GetLayer().layer, "Object");
}

void ExpectViewInsideRange() {
  const Vec2 halfView{ScreenGestureTool::CameraOrthoHalfWidth(), CameraOrthoHalfHeight()};
  // The size is 1.999 half views instead of 2, so a view that lies exactly on the edge of the
  // range does not fail through rounding: a half height of 5 gives 9.995 instead of 10.
  const Rect view = Rect::Around(MapCameraPos(), halfView * 1.999f);
  // Clipping leaves the view unchanged exactly when no part of it sticks out of the range.
  EXPECT_EQ(view.Intersection(ScreenGestureTool::ViewRange()), view);
}

// One World serves three runs of the game, so what the first run stored or sent is what the two
// later runs start from.
TEST(MapInput, AMovedObjectIsThereAfterAKillAndOnAnotherDevice) {
  World world{Garden()};
  world.Play([](Player& player) {
    HoldOver(player, kTulipCell, kFreeCell);
    player.Shot("map_dragging");
    player.Release();
    player.RunFor(500ms);
    ExpectAtRest(kFreeCell, kTulip);
    EXPECT_EQ(IdAt(kTulipCell), 0);
    player.Kill();
  });
  const auto expectMoved = [](Player&) {
    ExpectAtRest(kFreeCell, kTulip);
    EXPECT_EQ(IdAt(kTulipCell), 0);
  };
  world.Play(expectMoved);
  // With the local DB folder gone, the third run cannot read the new cell from it. remove_all
  // returns 0 for a missing folder instead of failing, so this path must follow the game's if that
  // folder is ever moved.
  std::filesystem::remove_all(world.DataFolder() / "DB");
  world.Play(expectMoved);
}

TEST(MapInput, ADropPushesAsideWhatIsInTheWay) {
  World world{Garden()};
  world.Play([&](Player& player) {
    // Taken before the drop, this loan follows the heart to wherever it is pushed. The test can
    // then ask it for its cell instead of fixing one.
    const Loan<MapObject> heart = MapMgr::GetEntity(kHeartCell);
    HoldOver(player, kTulipCell, kHeartCell);
    player.RunFor(300ms);
    // The finger still holds the tulip here, so this is the preview of the push: the heart is
    // drawn at a smaller x than its own cell while nothing has been dropped.
    EXPECT_LT(heart->GetNode().Position().x, MapMgr::GetWorldPosByPoint(kHeartCell).x) << "it leans aside";
    player.Shot("map_leaning");
    player.Release();
    player.RunFor(500ms);

    ExpectAtRest(kHeartCell, kTulip);
    ExpectAtRest(heart->StaticPos(), kHeart);
    const auto moves = world.Server().Received<network::MoveObjectEvent>(cmd::MoveObject);
    // Both moves must travel in a single message, with the dropped object first and the pushed one
    // second. The two ASSERTs also guard the indexing below.
    ASSERT_EQ(moves.size(), 1);
    ASSERT_EQ(moves[0].movelist_size(), 2);
    EXPECT_EQ(moves[0].movelist(0).after().id(), kTulip);
    EXPECT_EQ(moves[0].movelist(1).after().coordinate().y(), heart->StaticPos().y);
  });
}

TEST(MapInput, OverCellsThatItCannotReachTheObjectLandsNowhereUntilTheNextCellOrTheDrop) {
  World world{Garden().WithHealedLand()};
  world.Play([&](Player& player) {
    const MapObjectTableData& row = *MapMgr::GetEntity(kHeartCell)->Data()->basicTableData;
    // The bounds test comes first, so IsLegalMovement is not asked about a cell outside the map.
    // The heart's row is used because the heart is what gets parked on the corner.
    const auto open = [&](Point cell) { return MapMgr::IsInBounds(cell) && MapMgr::IsLegalMovement(cell, row); };
    // A corner of the open land, and the cell beyond it, towards which the object can slide neither along x nor y.
    std::optional<Point> corner;
    Point beyond;
    // Starting at 1 and stopping one short of the far side keeps the neighbours of each cell on
    // the map. The test of corner in both conditions ends both loops at the first find.
    for (int x = 1; x + 1 < MapMgr::curLoad->Width() && !corner; ++x) {
      for (int y = 1; y + 1 < MapMgr::curLoad->Height() && !corner; ++y) {
        const Point cell{x, y};
        // The heart must be able to rest here, so the cell has to be open, empty and cured
        // already.
        if (!open(cell) || MapMgr::GetEntity(cell) || MapMgr::GetMapGrid(cell)->State() != MapGridState::UnlockAndCured)
          continue;
        for (const Point way : {Point{1, 1}, Point{1, -1}, Point{-1, 1}, Point{-1, -1}}) {
          // For cell {5,7} and way {1,-1}, both {6,7} and {5,6} must be closed; beyond then
          // becomes {6,6}. Testing corner again keeps a later diagonal from replacing the first
          // match.
          if (!corner && !open(cell + Point{way.x, 0}) && !open(cell + Point{0, way.y})) {
            corner = cell;
            beyond = cell + way;
          }
        }
      }
    }
    ASSERT_TRUE(corner) << "the camp has no corner";
    // The heart is parked on the corner as a witness: it leans when the tulip would land there and
    // stands straight when no landing is shown.
    DragCell(player, kHeartCell, *corner);
    const Loan<MapObject> heart = MapMgr::GetEntity(*corner);
    ASSERT_TRUE(heart && heart->Data()->Id() == kHeart);
    const Vec2 home = MapMgr::GetWorldPosByPoint(*corner);
    const auto leans = [&] { return glm::distance(Vec2(heart->GetNode().Position()), home) > 0.01f; };

    HoldOver(player, kTulipCell, *corner);
    player.RunFor(300ms);
    EXPECT_TRUE(leans()) << "the landing shows";
    player.MoveTo(ScreenPointOf(beyond));
    player.RunFor(300ms);
    EXPECT_FALSE(leans()) << "the landing still shows over the sea";
    player.Shot("map_over_the_sea");
    // Back over the cell that it showed last, the landing stays undone until the next cell; the drop shows it again.
    player.MoveTo(ScreenPointOf(*corner));
    player.RunFor(300ms);
    EXPECT_FALSE(leans()) << "the landing comes back over the cell that it showed last";
    player.Release();
    player.RunFor(500ms);
    ExpectAtRest(*corner, kTulip);
  });
}

// Anchored at {11,10}, the hill covers {11,10}, {11,11}, {12,10} and {12,11}, so it lands on a
// tulip at its anchor and on the heart at its far corner.
TEST(MapInput, ALargeObjectPushesTwoAndDrawsBetweenItsNeighbours) {
  World world{Garden().With(kHill, {{9, 8}}).With(kTulip, {{11, 10}})};
  world.Play([](Player& player) {
    DragCell(player, {9, 8}, {11, 10});
    ExpectAtRest({11, 10}, kHill);
    EXPECT_EQ(IdAt({12, 11}), kHill);
    // This cell belonged to the hill's old footprint, which ran from {9,8} to {10,9}, and must be
    // given up by the move.
    EXPECT_EQ(IdAt({10, 9}), 0);
    // The spiral around the new anchor begins to its west, and climbs.
    ExpectAtRest({10, 10}, kTulip);
    ExpectAtRest({10, 11}, kHeart);
    // A smaller x + y is nearer the viewer and gets the higher order: the tulip has 20 and the
    // hill's anchor 21.
    EXPECT_GT(MapMgr::GetEntity(Point{10, 10})->GetLayer().order, MapMgr::GetEntity(Point{11, 10})->GetLayer().order);
    player.Shot("map_large_object");
  });
  world.Play([](Player&) {
    ExpectAtRest({11, 10}, kHill);
    ExpectAtRest({10, 11}, kHeart);
  });
}

TEST(MapInput, ADropOnDeadLandGoesToTheNearestCuredCell) {
  World world{Garden().WithDeadLand(1, {{12, 8}})};
  world.Play([](Player& player) {
    HoldOver(player, kTulipCell, {12, 8});
    player.Shot("map_over_dead_land");
    // What the finger carries is drawn over the companion's remark, which stands just in front of that cell.
    const auto drawn = [](const Renderer& renderer) {
      // Pairs compare by their first member, so the rank of the layer decides and the order counts
      // between renderers of equal rank.
      return std::pair(SortingLayers::RankOf(renderer.SortingLayerId()), renderer.SortingOrder());
    };
    const Handle<Renderer> remark =
        MapMgr::GetSelfVuzi()->GetNode().FindDescendant("dialoguePanelRender")->GetComponent<Renderer>();
    // While it is held, the tulip is still registered on the cell it came from, so it is looked up
    // there and not under the finger.
    EXPECT_GT(drawn(*MapMgr::GetEntity(kTulipCell)->spriteRenderer), drawn(*remark));
    player.Release();
    player.RunFor(500ms);
    ExpectAtRest({11, 8}, kTulip);
  });
}

TEST(MapInput, APressAndATapOnAnEmptyCellMoveToo) {
  World world{Garden()};
  world.Play([](Player& player) {
    TapCell(player, kTulipCell);
    player.Shot("map_selected");
    TapCell(player, kFreeCell);
    player.RunFor(600ms);
    ExpectAtRest(kFreeCell, kTulip);

    // The cell the tulip left is empty now. Tapping it must not send the tulip back, so a finished
    // move may not leave it ready for another.
    TapCell(player, kTulipCell);
    player.RunFor(600ms);
    ExpectAtRest(kFreeCell, kTulip);
  });
}

TEST(MapInput, WhereTwoObjectsOverlapTheFingerTakesTheNearer) {
  World world{Garden().With(kHill, {{10, 7}})};
  world.Play([](Player& player) {
    const Loan<MapObject> hill = MapMgr::GetEntity(Point{10, 7});
    const Loan<MapObject> heart = MapMgr::GetEntity(kHeartCell);
    // At {12,9} the heart stands just behind the hill, which covers {10,7} to {11,8}: the x + y of
    // their anchors are 21 and 17.
    DragCell(player, kHeartCell, {12, 9});
    const Rect overlap = hill->entityCollider->Bounds().Intersection(heart->entityCollider->Bounds());
    // The centre of an empty rectangle would be no point on both objects, so the tap below would
    // prove nothing.
    ASSERT_FALSE(overlap.Empty());
    player.Tap(ScreenGestureTool::MapCamera()->WorldToScreenPoint(Vec3(overlap.Center(), 0)));
    EXPECT_TRUE(ClickObjectMgr::SelectedMapObject() == hill);
  });
}

TEST(MapInput, ASecondFingerPutsTheDraggedObjectBack) {
  World world{Garden()};
  world.Play([&](Player& player) {
    HoldOver(player, kTulipCell, kFreeCell);
    // The second finger, index 1, goes down while the first still holds the tulip over the free
    // cell. The first is lifted last, and even that release may not drop the tulip there or send a
    // move.
    player.Press(ScreenPointOf(kFreeCell.Down()), 1);
    player.Release(1);
    player.Release();
    player.RunFor(500ms);
    ExpectAtRest(kTulipCell, kTulip);
    EXPECT_FALSE(SceneObjectGestureMgr::IsDragingObject());
    EXPECT_TRUE(world.Server().Received(cmd::MoveObject).empty());
  });
}

TEST(MapInput, TheMapScrollsUnderAnObjectHeldAtTheEdge) {
  World world{Garden()};
  world.Play([](Player& player) {
    HoldOver(player, kTulipCell, kFreeCell);
    const Vec2 before = MapCameraPos();
    // The finger rests two pixels from the right edge and does not move again, so the scrolling
    // has to come from time passing.
    player.MoveTo({Screen::Width() - 2, kMiddle.y});
    player.RunFor(1s);
    EXPECT_GT(MapCameraPos().x, before.x + 5);
    player.Release();
    player.RunFor(1s);
    ExpectViewInsideRange();
  });
}

TEST(MapInput, TheCameraPansGlidesAndZoomsWithinItsLimits) {
  World world{Garden()};
  world.Play([](Player& player) {
    BringIntoView(player, kFreeCell);
    // The drag starts on an empty cell, so the finger takes hold of the map and not of an object.
    // That cell's screen point must then shift by the same (200, -100), to within one pixel.
    const Vec2 ground = ScreenPointOf(kFreeCell);
    player.Drag(ground, ground + Vec2(200, -100));
    EXPECT_LT(glm::distance(ScreenPointOf(kFreeCell), ground + Vec2(200, -100)), 1) << "the map follows the finger";

    // The finger flies back to the left, so the camera glides to the right and its x grows after
    // the release.
    player.Fling(ScreenPointOf(kFreeCell), ground);
    const Vec2 letGoAt = MapCameraPos();
    player.RunFor(2s);
    const Vec2 restsAt = MapCameraPos();
    EXPECT_GT(restsAt.x, letGoAt.x + 1);
    player.RunFor(1s);
    // Exact equality is meant: after two seconds the glide must have ended, not merely slowed
    // down.
    EXPECT_EQ(MapCameraPos(), restsAt);

    // Fingers closing from 600 to 60 zoom out. Four pinches are enough to press against the limit,
    // which gives way under the fingers and springs back to 18 within 300 ms.
    for (int i = 0; i < 4; ++i) player.Pinch(kMiddle, 600, 60);
    EXPECT_GT(CameraOrthoHalfHeight(), 18) << "a pinch stretches the limit";
    player.RunFor(300ms);
    EXPECT_FLOAT_EQ(CameraOrthoHalfHeight(), 18);
    player.Shot("map_zoomed_out");
    for (int i = 0; i < 4; ++i) player.Pinch(kMiddle, 60, 600);
    player.RunFor(300ms);
    EXPECT_FLOAT_EQ(CameraOrthoHalfHeight(), 5);

    for (int i = 0; i < 10; ++i) player.TurnWheel(kMiddle, -5);
    // The wheel's limits lie outside those where a pinch settles: 19.2 against 18 going out, and
    // 4.2 against 5 going in.
    EXPECT_FLOAT_EQ(CameraOrthoHalfHeight(), 19.2f);
    ExpectViewInsideRange();
    for (int i = 0; i < 10; ++i) player.TurnWheel(kMiddle, 5);
    EXPECT_FLOAT_EQ(CameraOrthoHalfHeight(), 4.2f);

    // Out at sea no object is in the finger's way.
    ScreenGestureTool::MoveCameraInstant({-40, 10, 0});
    // Moving the finger up and to the right takes the camera down and to the left; three flings
    // carry it to the lower end of its range.
    for (int i = 0; i < 3; ++i) player.Fling(kMiddle, kMiddle + Vec2(300, 200));
    player.RunFor(2s);
    ExpectViewInsideRange();
    // The lower edge of the view is the camera's y less the half height. It must touch the range's
    // edge, so stopping short of it fails as well as passing it.
    EXPECT_NEAR(MapCameraPos().y - CameraOrthoHalfHeight(), ScreenGestureTool::ViewRange().min.y, 0.01f);
  });
}

}  // namespace
