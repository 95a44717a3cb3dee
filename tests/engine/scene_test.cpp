/*
 * Checks the life of nodes and components frame by frame: the order of their callbacks, cloning,
 * routines, errors and world positions. Components write their callbacks into a shared list, which
 * a test drives forward with frames and then takes and compares. Destruction takes effect at the
 * end of a frame, so the tests step before they look for it.
 */
#include "engine/scene/scene.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Kept outside the components, so that it still holds their last notes when they are gone.
std::vector<std::string> calls;

// Notes its callbacks under the name of its node, so one list can hold several diaries in the
// order of their calls.
class Diary : public Component {
 public:
  // Notes first and waits afterwards, so the last note is followed by one more second before the
  // routine ends.
  Routine Count(int times) {
    for (int i = 0; i < times; ++i) {
      Note("count");
      co_await Wait::Seconds(1);
    }
  }
  Routine CountTwiceOver() {
    co_await Count(1);
    co_await Count(1);
    Note("done");
  }

  Handle<Node> partner;

 private:
  void Note(std::string_view call) { calls.push_back(Format("{0} {1}", GetNode().Name(), call)); }
  void OnAwake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

// Counts before it uses the empty handle, which throws, so the count shows that the update was
// called.
struct Thrower : Component {
  void OnUpdate() override {
    ++updates;
    Handle<Node>()->SetActive(true);
  }
  int updates = 0;
};

/// Notes the frame in which it starts, and the one in which the next frame has come.
Routine NoteFrames(std::vector<int>& frames) {
  // The routine keeps a reference to the vector across its wait, so the caller's vector must
  // outlive it.
  frames.push_back(Time::FrameCount());
  co_await Wait::NextFrame();
  frames.push_back(Time::FrameCount());
}

class SceneTest : public EngineTest {
 protected:
  // Empties the list as it returns it, so an expectation sees only what came after the one before.
  static std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
  // Not every test takes its notes, and the list outlives them.
  void SetUp() override { calls.clear(); }
};

TEST_F(SceneTest, AComponentWakesWithItsNodeAndEndsWithTheFrame) {
  const Handle<Node> parent = Node::Create("parent");
  parent->SetActive(false);
  const Handle<Diary> diary = Node::Create("a", parent)->AddComponent<Diary>();
  Step();
  EXPECT_THAT(TakeCalls(), IsEmpty());

  parent->SetActive(true);
  // Two frames show that none of the three callbacks is repeated in the second.
  Step(2);
  EXPECT_THAT(TakeCalls(), ElementsAre("a awake", "a enable", "a start"));

  parent->Destroy();
  // Destroy only marks the node; the handle stays valid until the frame is over.
  EXPECT_TRUE(diary);
  Step();
  EXPECT_FALSE(diary);
  EXPECT_THAT(TakeCalls(), ElementsAre("a disable", "a destroy"));
}

TEST_F(SceneTest, ACloneRefersToItsOwnNodesAndToTheSameOutsiders) {
  const Handle<Node> outsider = Node::Create("outsider");
  const Handle<Node> original = Node::Create("original");
  const Handle<Node> child = Node::Create("child", original);
  // One reference points into the cloned tree and has to be moved to the copy, the other points
  // out of it and has to stay.
  original->AddComponent<Diary>()->partner = child;
  child->AddComponent<Diary>()->partner = outsider;

  const Handle<Node> clone = original->Clone();
  EXPECT_EQ(clone->GetComponent<Diary>()->partner, clone->Find("child"));
  EXPECT_EQ(clone->Find("child")->GetComponent<Diary>()->partner, outsider);
  EXPECT_EQ(original->GetComponent<Diary>()->partner, child);
}

TEST_F(SceneTest, RoutinesNestWaitInScaledTimeAndEndWithTheirOwner) {
  const Handle<Diary> diary = Node::Create("a")->AddComponent<Diary>();
  Step();
  // Drops awake, enable and start, so that only the routine's notes follow.
  TakeCalls();
  diary->StartRoutine(diary->CountTwiceOver());
  // At scale 0 the first count is noted, but its wait of a second never ends, even after 3 s of
  // frames.
  Time::SetScale(0);
  RunFor(3s);
  EXPECT_THAT(TakeCalls(), ElementsAre("a count"));
  Time::SetScale(1);
  RunFor(3s);
  EXPECT_THAT(TakeCalls(), ElementsAre("a count", "a done"));

  const RoutineId id = diary->StartRoutine(diary->Count(9));
  // The routine has noted one of nine counts; ending its owner must end it in the middle of its
  // wait.
  diary->GetNode().Destroy();
  RunFor(3s);
  EXPECT_FALSE(Routines::IsRunning(id));
  EXPECT_THAT(TakeCalls(), ElementsAre("a count", "a disable", "a destroy"));
}

// Work that a tap starts, such as a download on a worker, is looked at again only in a later frame, after the test has
// let it end; looked at in the tap's own frame, it would be done or not as the machine's load decides.
TEST_F(SceneTest, WhatATapStartsWaitsUntilTheNextFrame) {
  std::vector<int> frames;
  const ListenerId listener = Input::onInterface.Add([&] {
    // The touch lasts for several looks of this listener, and the check for an empty list starts
    // the routine just once.
    if (Input::TouchCount() > 0 && frames.empty()) Routines::Start(NoteFrames(frames));
  });
  Press({100, 100});
  EXPECT_EQ(frames.size(), 1u) << "it waits in the frame of the tap";
  Step();
  Release();
  // Taken off before the ASSERT, which may leave the test, since the listener refers to locals of
  // this function.
  Input::onInterface.Remove(listener);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(SceneTest, AnExceptionIsReportedAndTheFramesGoOn) {
  ExpectError("An empty Node* was used");
  const Handle<Thrower> first = Node::Create("first")->AddComponent<Thrower>();
  const Handle<Thrower> second = Node::Create("second")->AddComponent<Thrower>();
  Step(2);
  // A throw neither keeps the second component from its update nor shuts the first one out of the
  // next frame.
  EXPECT_EQ(first->updates, 2);
  EXPECT_EQ(second->updates, 2);
}

TEST_F(SceneTest, WorldPositionsSurviveAParentWithoutDepth) {
  const Handle<Node> parent = Node::Create("parent");
  parent->SetLocalPosition({10, 0, 0});
  // With a z scale of 0 the parent's matrix has no inverse, so the child's local position cannot
  // come from simply inverting it.
  parent->SetLocalScale({2, 2, 0});
  parent->SetLocalRotation({0, 0, 90});
  const Handle<Node> child = Node::Create("child");
  child->SetPosition({10, 4, 0});

  child->SetParentInPlace(parent);
  // The child is (0, 4) away from the parent. Turned back by 90 degrees that is (4, 0), and
  // divided by the scale of 2 it is (2, 0).
  EXPECT_LT(glm::distance(child->LocalPosition(), Vec3(2, 0, 0)), 1e-4f);
  parent->SetLocalPosition({0, 0, 0});
  EXPECT_LT(glm::distance(child->Position(), Vec3(0, 4, 0)), 1e-4f);
}

}  // namespace
