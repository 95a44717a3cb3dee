/*
 * Runs tweens through real scene frames of chosen length and checks where the node stands and
 * which callbacks ran. Pass moves time on, Slide supplies a linear move whose position is easy to
 * work out, and Note supplies callbacks that write to one shared list. Comparing that list shows
 * both the order of the callbacks and the ones that must stay silent.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/tween/curve.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kNear = 1e-4f;

class TweenTest : public EngineTest {
 protected:
  /// One frame of that length.
  static void Pass(float seconds) {
    Scene::RunFrame(seconds);
    Scene::EndFrame();
  }
  // The action holds a pointer to the fixture and its own copy of the word, so it may run in any
  // later frame of the same test.
  Action Note(std::string word) {
    return [this, word] { notes.push_back(word); };
  }
  Tween Slide(float to, float seconds) { return Tweens::LocalMoveX(node, to, seconds).SetEase(Ease::Linear); }
  float X() const { return node->LocalPosition().x; }

  Handle<Node> node = Node::Create("node");
  std::vector<std::string> notes;
};

TEST(Ease, HasTheStandardShapes) {
  const std::tuple<const char*, float, float> cases[] = {
      {"Linear", 0.3f, 0.3f},         {"OutQuad", 0.5f, 0.75f},         {"InCubic", 0.5f, 0.125f},
      {"InOutSine", 0.25f, 0.14645f}, {"InOutQuint", 0.75f, 0.984375f}, {"InBack", 0.5f, -0.0877f},
      {"OutBounce", 0.5f, 0.765625f}, {"OutElastic", 0.15f, 1.35355f}};
  for (const auto& [name, t, expected] : cases) EXPECT_NEAR(Eased(ParseEase(name).value(), t), expected, kNear) << name;
  EXPECT_EQ(ParseEase("InOutBounce"), Ease::InOutBounce);
  EXPECT_FALSE(ParseEase("Quad"));
}

TEST(Curve, ReadsKeysAndHoldsItsEnds) {
  // An ease named on a key shapes the stretch that leads to it: 0.4 is halfway from 0.2 to 0.6,
  // InQuad makes that 0.25, and 1 + 2 * 0.25 = 1.5. Two keys at 0.6 make a jump from 3 to 5, so
  // 0.8 lies halfway between 5 and 7.
  const Curve curve = Curve::Parse("0.2:1 0.6:3:InQuad 0.6:5 1:7:Linear");
  EXPECT_EQ(curve.Evaluate(0), 1);
  EXPECT_NEAR(curve.Evaluate(0.4f), 1.5f, kNear);
  EXPECT_NEAR(curve.Evaluate(0.8f), 6, kNear);
  EXPECT_EQ(curve.Evaluate(2), 7);
  // Keys without times are spread evenly, which puts the 4 at 0.5.
  EXPECT_EQ(Curve::Parse("0 4 1").Evaluate(0.5f), 4);
  for (const char* bad : {"x", "0:1:Wobbly", "1:0 0:1", "0:"}) EXPECT_THROW(Curve::Parse(bad), std::invalid_argument);
}

TEST_F(TweenTest, StartsFromWhereItsTargetIsAfterTheDelay) {
  const Tween tween = Tweens::LocalMoveX(node, 10, 1)
                          .SetDelay(1)
                          .OnStart(Note("start"))
                          .OnComplete(Note("complete"))
                          .OnKill(Note("kill"));
  Pass(0.5f);
  EXPECT_THAT(notes, IsEmpty());
  node->SetLocalPosition({2, 0, 0});
  // The delay ends halfway through this frame and the start value is read then, after the node was
  // moved to 2. Half a second of out-quad covers 0.75 of the way: 2 + 8 * 0.75 = 8.
  Pass(1);
  EXPECT_NEAR(X(), 8, kNear);  // out-quad
  EXPECT_NEAR(tween.Elapsed() / tween.Duration(), 0.5f, kNear);
  Pass(0.5f);
  EXPECT_EQ(X(), 10);
  EXPECT_FALSE(tween);
  tween.Complete();
  EXPECT_THAT(notes, ElementsAre("start", "complete", "kill"));
}

TEST_F(TweenTest, LoopsInEachMode) {
  for (const auto& [type, third, end] :
       {std::tuple{LoopType::Restart, 2.5f, 10.f}, {LoopType::Yoyo, 7.5f, 0.f}, {LoopType::Incremental, 12.5f, 20.f}}) {
    node->SetLocalPosition(Vec3(0));
    Slide(10, 1).SetLoops(2, type);
    // A quarter into the second loop: Restart is at 2.5 again, Yoyo is on its way back at 7.5, and
    // Incremental goes on from 10 to 12.5.
    Pass(1.25f);
    EXPECT_NEAR(X(), third, kNear);
    Pass(5);
    EXPECT_NEAR(X(), end, kNear);
  }
}

TEST_F(TweenTest, CompletingJumpsToTheEndUnlessItIsEndless) {
  Slide(10, 1).SetDelay(5).OnComplete(Note("finite")).Complete();
  EXPECT_EQ(X(), 10);
  Slide(20, 1).SetLoops(Tween::kForever).OnComplete(Note("endless")).OnKill(Note("kill"));
  Pass(0.5f);
  // An endless tween has no end to jump to, so it is killed where it stands, halfway from 10 to
  // 20, and its OnComplete stays silent.
  Tweens::Complete(node);
  EXPECT_NEAR(X(), 15, kNear);
  EXPECT_THAT(notes, ElementsAre("finite", "kill"));
}

TEST_F(TweenTest, OnlyUnscaledTweensRunAtTimeScaleZero) {
  Time::SetScale(0);
  Tweens::Delay(1, Note("scaled"));
  Tweens::Delay(1, Note("real")).SetUnscaled();
  Pass(2);
  EXPECT_THAT(notes, ElementsAre("real"));
}

TEST_F(TweenTest, RotatesTheWayItsModeAsks) {
  for (const auto& [mode, to, halfway] : {std::tuple{RotateMode::Shortest, 350.f, 0.f},
                                          {RotateMode::Beyond360, 350.f, 180.f},
                                          {RotateMode::Add, 360.f, 190.f}}) {
    node->SetLocalRotation({0, 0, 10});
    Tweens::Rotate(node, {0, 0, to}, 1, mode).SetEase(Ease::Linear);
    Pass(0.5f);
    // Angles a whole turn apart are the same rotation, and remainder brings their difference to
    // about 0, so -170 passes for 190.
    EXPECT_NEAR(std::remainder(node->Rotation().z - halfway, 360), 0, kNear);
    Tweens::Kill(node);
  }
}

TEST_F(TweenTest, AShakeEndsWhereItBegan) {
  node->SetLocalPosition({1, 2, 3});
  Tweens::Shake(node, 0.5f, 0.1f, 20);
  Pass(0.05f);
  EXPECT_NEAR(glm::distance(node->LocalPosition(), Vec3(1, 2, 3)), 0.1f, kNear);
  Pass(1);
  EXPECT_EQ(node->LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(TweenTest, ASequencePlacesItsStepsAndPlaysThemAllInOneLongFrame) {
  // Join starts its step together with the one appended before it. The slide takes 0 to 1 and the
  // scale 0 to 2, the interval ends at 3, where the callback sits, and the last slide with its
  // delay ends at 5. At 4.5 that slide is halfway from 10 to 0.
  const Tween sequence = Sequence()
                             .Append(Slide(10, 1).OnComplete(Note("first")))
                             .Join(Tweens::Scale(node, 2, 2))
                             .AppendInterval(1)
                             .AppendCallback(Note("callback"))
                             .Append(Slide(0, 1).SetDelay(1))
                             .InsertCallback(0.5f, Note("inserted"))
                             .OnComplete(Note("all"));
  EXPECT_EQ(sequence.Duration(), 5);
  Pass(4.5f);
  EXPECT_NEAR(X(), 5, kNear);
  EXPECT_EQ(node->LocalScale(), Vec3(2));
  sequence.Complete();
  EXPECT_EQ(X(), 0);
  EXPECT_THAT(notes, testing::UnorderedElementsAre("first", "inserted", "callback", "all"));
}

TEST_F(TweenTest, ASequenceLoopsAndEasesAsAWhole) {
  const auto make = [&] { return Sequence().Append(Slide(10, 1)).AppendCallback(Note("middle")).Append(Slide(30, 1)); };
  make().SetLoops(Tween::kForever);
  // One loop lasts 2 seconds, so the checks fall at 0.75 and 1.5 in the first loop and at 0.25 and
  // 1 in the second. The last one lands right on the callback, which makes two notes.
  for (const float expected : {7.5f, 20.f, 2.5f, 10.f}) {
    Pass(0.75f);
    EXPECT_NEAR(X(), expected, kNear);
  }
  EXPECT_THAT(notes, ElementsAre("middle", "middle"));
  Tweens::Kill(node);

  node->SetLocalPosition(Vec3(0));
  // The ease bends the time of the whole sequence: halfway through, InQuad gives 0.25 of 2
  // seconds, which is 0.5 seconds into the first slide, at 5. The way back mirrors this.
  make().SetLoops(2, LoopType::Yoyo).SetEase(Ease::InQuad);
  for (const float expected : {5.f, 30.f, 5.f, 0.f}) {
    Pass(1);
    EXPECT_NEAR(X(), expected, kNear);
  }
}

TEST_F(TweenTest, KillingATargetTakesOnlyItsStepsOutOfASequence) {
  const Handle<Node> other = Node::Create("other");
  const Tween shared = Sequence().Append(Slide(10, 1)).Join(Tweens::Scale(other, 2, 1)).OnComplete(Note("shared"));
  const Tween own = Sequence().Append(Tweens::Scale(node, 2, 1)).AppendCallback(Note("own"));
  EXPECT_TRUE(Tweens::IsTweening(node));
  // The shared sequence goes on with the other node's step. The second one has just a callback
  // left, so it ends without running it.
  Tweens::Kill(node);
  EXPECT_FALSE(Tweens::IsTweening(node));
  EXPECT_TRUE(shared);
  EXPECT_FALSE(own);
  Pass(1);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(other->LocalScale(), Vec3(2));
  EXPECT_THAT(notes, ElementsAre("shared"));
}

TEST_F(TweenTest, EndsWithItsTarget) {
  Slide(10, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
  Sequence().AppendInterval(0.5f).Append(Slide(10, 1)).AppendCallback(Note("callback"));
  node->Destroy();
  Pass(0.1f);
  Pass(5);
  EXPECT_THAT(notes, ElementsAre("kill"));
}

TEST_F(TweenTest, CallbacksMayThrowKillAndStartTweens) {
  ExpectError("broken callback");
  Tween victim;
  Tweens::Delay(0, [] { throw std::runtime_error("broken callback"); }).OnKill(Note("after the throw"));
  Tweens::Delay(0, [&] {
    victim.Kill();
    Tweens::Delay(0, Note("next frame"));
  });
  // Assigned after the killer was started, which is why the killer captures it by reference. The
  // killer runs first in the frame, so the victim's note must not appear.
  victim = Tweens::Delay(0, Note("victim"));
  const Tween self = Slide(10, 1).OnComplete(Note("once"));
  self.OnUpdate([self] { self.Complete(); });
  Pass(0.1f);
  EXPECT_THAT(notes, ElementsAre("after the throw", "once"));
  Pass(0.1f);
  EXPECT_THAT(notes, ElementsAre("after the throw", "once", "next frame"));
}

}  // namespace
