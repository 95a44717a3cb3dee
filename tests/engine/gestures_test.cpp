/*
 * Feeds simulated fingers to a GestureRecognizer and compares what it reports, then queries
 * colliders directly by point and ray. The fixture turns the events into a short text log that
 * Seen returns and empties, so each expectation covers only what happened since the one before.
 * Drags are also kept in full and pinch changes are added up, for the tests that need distances
 * and selections.
 */
#include "engine/input/gestures.h"

#include <gmock/gmock.h>

#include "engine/input/collider.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 kMiddle{667, 375};

Handle<BoxCollider2D> Box(std::string name, Vec3 position, Vec2 size, std::string_view layer = "Default") {
  const Handle<Node> node = Node::Create(std::move(name));
  node->SetPosition(position);
  node->SetLayer(Layers::FromName(layer));
  const Handle<BoxCollider2D> box = node->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  return box;
}

class GestureTest : public EngineTest {
 protected:
  GestureTest() {
    picker->camera = node->AddComponent<Camera>();
    recognizer->onFingerDown.Add([this] { log += "down "; });
    recognizer->onFingerUp.Add([this] { log += "up "; });
    recognizer->onTap.Add([this] { log += "tap "; });
    recognizer->onDoubleTap.Add([this] { log += "double "; });
    recognizer->onLongPress.Add([this] { log += "long "; });
    // The list receives the updates too, while the log gets only the start and the end.
    recognizer->onDrag.Add([this](const DragGesture& drag) { Note("drag", drags.emplace_back(drag).phase); });
    recognizer->onPinch.Add([this](const PinchGesture& pinch) {
      spread += pinch.delta;
      Note("pinch", pinch.phase);
    });
  }

  void Note(const std::string& gesture, GesturePhase phase) {
    // Updates are left out because their number depends on the frames. A start is written as drag(
    // and any other phase as )drag, so overlapping gestures can be read from the brackets.
    if (phase != GesturePhase::Updated) log += phase == GesturePhase::Started ? gesture + "( " : ")" + gesture + " ";
  }
  std::string Seen() { return std::exchange(log, ""); }

  // The order matters here: the picker and the recognizer are added to this node while the members
  // are initialised.
  Handle<Node> node = Node::Create("gestures");
  Handle<ScreenPicker> picker = node->AddComponent<ScreenPicker>();
  Handle<GestureRecognizer> recognizer = node->AddComponent<GestureRecognizer>();
  std::string log;
  std::vector<DragGesture> drags;
  float spread = 0;
};

TEST_F(GestureTest, TellsTheGesturesOfOneFingerApart) {
  Tap(kMiddle);
  Tap(kMiddle);
  EXPECT_EQ(Seen(), "down tap up down tap double up ");
  // This is the third tap in a row, and it must not make another double with the second.
  Drag(kMiddle, kMiddle + Vec2(4, 0));
  EXPECT_EQ(Seen(), "down tap up ") << "a finger may tremble";
  LongPress(kMiddle);
  EXPECT_EQ(Seen(), "down long up ");
  Drag(kMiddle, kMiddle + Vec2(200, 0), 1s);
  EXPECT_EQ(Seen(), "down drag( up )drag ");

  Press(kMiddle);
  RunFor(1s);
  MoveTo(kMiddle + Vec2(50, 0));
  Release();
  EXPECT_EQ(Seen(), "down long drag( up )drag ");

  Press(kMiddle);
  // Losing the focus lifts the finger, but that must not count as a tap.
  InputFeed::Focus(false);
  Step();
  EXPECT_EQ(Seen(), "down up ");
}

TEST_F(GestureTest, ATapIsTimedByTheFingerAndNotByTheLongFramesThatReadIt) {
  std::vector<float> lengths;
  recognizer->onTap.Add([&](const Gesture& tap) { lengths.push_back(tap.elapsedTime); });
  struct Case {
    std::string_view name;
    double held;
    int framesBetween;  ///< Between the press and the release.
    Seconds frame;
  };
  for (const Case& c :
       {Case{"a click within one frame", 0.05, 0, 400ms}, Case{"a click across two frames", 0.1, 1, 400ms},
        Case{"a click within a frame longer than a long press", 0.05, 0, 700ms}}) {
    SCOPED_TRACE(c.name);
    const double down = InputFeed::Now();
    // Both events carry their own times. In the second case a 400 ms frame runs between them, yet
    // the release is stamped 0.1 s after the press, and that is the length the tap must report.
    InputFeed::FingerDown(0, kMiddle, down);
    RunFor(c.framesBetween * c.frame, c.frame);
    InputFeed::FingerUp(0, down + c.held);
    // Press and release may be read in separate frames, so several must run before the log is
    // complete. The pause also keeps the next case from making a double tap.
    RunFor(3 * c.frame, c.frame);
    EXPECT_EQ(Seen(), "down tap up ");
    ASSERT_EQ(lengths.size(), 1u);
    EXPECT_NEAR(std::exchange(lengths, {}).front(), c.held, 0.001);
  }
}

TEST_F(GestureTest, ADragReportsItsWholeWayAndOnlyAFlingEndsWithSpeed) {
  Drag(kMiddle, kMiddle + Vec2(90, -36));
  Vec2 way{0};
  for (const DragGesture& drag : drags) way += drag.deltaMove;
  // The sum includes the stretch that was covered before the movement was recognised as a drag.
  EXPECT_LT(glm::distance(way, Vec2(90, -36)), 0.01f);
  EXPECT_EQ(drags.back().deltaMove, Vec2(0));

  Fling(kMiddle, kMiddle + Vec2(180, 0), 100ms);
  // 180 pixels in 100 ms are 30 pixels in a sixtieth of a second.
  EXPECT_NEAR(drags.back().deltaMove.x, 30, 0.01f);
}

TEST_F(GestureTest, ASecondFingerTurnsADragIntoAPinch) {
  Press(kMiddle);
  MoveTo(kMiddle + Vec2(50, 0));
  Press(kMiddle + Vec2(150, 0), 1);
  // The fingers start 100 apart, at 50 and 150, and end 220 apart, so the spread grows by 120. The
  // finger that remains moves on afterwards, but it must not start a new drag.
  MoveTo(kMiddle + Vec2(270, 0), 200ms, 1);
  Release(1);
  MoveTo(kMiddle + Vec2(0, 100));
  Release();
  EXPECT_EQ(Seen(), "down drag( down pinch( )drag )pinch up up ");
  EXPECT_NEAR(spread, 120, 0.01f);
}

TEST_F(GestureTest, ASwipeCountsItsFingers) {
  std::vector<std::pair<SwipeDirection, int>> swipes;
  recognizer->onSwipe.Add([&](const SwipeGesture& swipe) { swipes.emplace_back(swipe.direction, swipe.touchCount); });
  for (const int finger : {0, 1, 2}) Press(kMiddle + Vec2(finger * 40, 0), finger);
  // The fingers move one after another and still have to count as one swipe. The slow drag below
  // goes just as far but takes 2 s, so it adds none.
  for (const int finger : {0, 1, 2}) MoveTo(kMiddle + Vec2(finger * 40, -200), 50ms, finger);
  for (const int finger : {0, 1, 2}) Release(finger);
  Drag(kMiddle, kMiddle + Vec2(200, 0), 2s);
  EXPECT_THAT(swipes, ElementsAre(std::pair(SwipeDirection::Down, 3)));
}

TEST_F(GestureTest, SelectsTheFrontColliderThatIsNotIgnored) {
  const Handle<Node> land = Box("land", {0, 0, 1}, {20, 20}, "Land")->GetNode();
  const Handle<Node> egg = Box("egg", {0, 0, 0}, {0.1f, 0.1f}, "MapObject")->GetNode();
  Fling(kMiddle, kMiddle + Vec2(200, 0));
  EXPECT_EQ(drags.front().selection, egg) << "the finger had left the egg when the drag was recognised";
  EXPECT_EQ(drags.back().selection, land);
  EXPECT_EQ(drags.back().startSelection, egg);

  picker->ignoreLayers = Layers::Mask({"MapObject"});
  EXPECT_EQ(picker->Pick(kMiddle), land);
}

using ColliderTest = EngineTest;

TEST_F(ColliderTest, PointQueriesFollowTheNodes) {
  const auto behind = Box("behind", {0, 0.5f, 0}, {2, 2});
  const auto inFront = Box("inFront", {0, 0, 0}, {4, 1});
  // Both boxes have z 0, so depth does not decide the order expected here.
  EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), ElementsAre(inFront, behind));

  inFront->GetNode().SetRotation({0, 0, 90});
  // Turned by 90 degrees, the 4 by 1 box reaches 2 units up and down but only 0.5 to either side.
  EXPECT_TRUE(inFront->OverlapPoint({0, -1.9f}));
  EXPECT_FALSE(inFront->OverlapPoint({1.9f, 0}));

  const Handle<Node> copy = behind->GetNode().Clone();
  copy->SetPosition({10, 0, 0});
  // A ray without a direction works as a query at its origin.
  EXPECT_EQ(Physics2D::Raycast({10, 0}, {}).node, copy);

  behind->SetActive(false);
  inFront->GetNode().Destroy();
  Step();
  EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), IsEmpty());
}

TEST_F(ColliderTest, ARayMeetsTheNearestOutlineOfItsLayers) {
  const auto diamond = Node::Create("diamond")->AddComponent<PolygonCollider2D>();
  diamond->SetPoints({{-2, 0}, {0, -1}, {2, 0}, {0, 1}});
  // The point is inside the bounding box but outside the outline, as 1.5 / 2 + 0.5 is more than 1.
  EXPECT_FALSE(diamond->OverlapPoint({1.5f, 0.5f}));
  const auto wall = Box("wall", {5, 0, 0}, {2, 10}, "BoundaryLimit");

  EXPECT_EQ(Physics2D::Raycast({-5, 0.5f}, {3, 0}).point, Vec2(-1, 0.5f));
  // The direction has length 3, but the distance is in world units: from -5 to the wall's left
  // side at 4 is 9. The diamond is met after 4, so a limit of 3.9 misses it.
  EXPECT_EQ(Physics2D::Raycast({-5, 0.5f}, {3, 0}, 100, Layers::Mask({"BoundaryLimit"})).distance, 9);
  EXPECT_FALSE(Physics2D::Raycast({-5, 0.5f}, {3, 0}, 3.9f));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0.5f}, {-1, 0}));
}

}  // namespace
