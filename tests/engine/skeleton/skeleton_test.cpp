/*
 * Plays animations of a tiny rig and checks bone positions, events and completions at exact times,
 * then looks at the shared rigs and at the messages for faulty ones. The fixture loads the rig,
 * hangs its listeners on the skeleton and gathers what they hear in one list, so the order of
 * events and completions can be compared. Tests move time either with engine frames or directly
 * through Advance.
 */
#include <gmock/gmock.h>

#include "engine/layout/templates.h"
#include "engine/scene/node.h"
#include "engine/skeleton/animator.h"
#include "engine/skeleton/rig_library.h"
#include "engine/skeleton/skeleton_animation.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr float kNear = 1e-3f;

// A hundred rig units make one world unit. The times of keys and events are fractions of the
// clip's length: "slide" takes 2 s, its event at 0.5 comes after 1 s, and its base moves one world
// unit per second. The tip is half a unit out along the gun, which turns towards the goal.
constexpr std::string_view kRigs = R"(<Rigs>
  <Rig name="arm">
    <Bone name="goal" at="100 0"/>
    <Bone name="base"><Bone name="gun" aim="goal"><Bone name="tip" at="50 0"/></Bone></Bone>
    <Animation name="slide" length="2"><Key bone="base" x="0:0 1:200:Linear"/><Event name="half" at="0.5"/></Animation>
    <Animation name="left" length="1"><Key bone="base" x="-100"/></Animation>
    <Animation name="lift" length="1"><Key bone="base" y="100"/></Animation>
    <Animation name="stay" like="lift" hold="true"/>
  </Rig>
</Rigs>)";

class SkeletonTest : public EngineTest {
 protected:
  SkeletonTest() {
    // The library ends with the constructor while the skeleton plays on, so the data it hands out
    // must not depend on it.
    RigLibrary library;
    library.Add("test.xml", kRigs);
    skeleton->SetData(library.Find("arm"));
    skeleton->onEvent.Add([this](const SkeletonEvent& event) { heard.push_back(event.name); });
    skeleton->onComplete.Add([this](const std::string& animation) { heard.push_back(animation); });
  }
  void ExpectBone(std::string_view bone, Vec2 expected) {
    const Vec2 actual = skeleton->BonePosition(bone);
    EXPECT_LT(glm::distance(actual, expected), kNear) << bone << " is at " << actual.x << ", " << actual.y;
  }

  Handle<SkeletonAnimation> skeleton = Node::Create("figure")->AddComponent<SkeletonAnimation>();
  std::vector<std::string> heard;
};

TEST_F(SkeletonTest, RaisesEventsAndCompletionOnTimeAtAnySpeed) {
  EXPECT_EQ(skeleton->Data()->EventTime("slide", "half"), 1);
  skeleton->Play("slide").OnComplete([this] { heard.push_back("entry"); });
  skeleton->SetSpeed(0);
  // At speed 0 no time passes for the clip, so nothing may be heard.
  RunFor(3s);
  skeleton->SetSpeed(2);
  // The event lies 1 s into the clip, which at speed 2 is half a second or 30 frames. After 29 it
  // must still be silent.
  Step(29);
  EXPECT_TRUE(heard.empty());
  Step();
  EXPECT_THAT(heard, ElementsAre("half"));
  RunFor(3s);
  // The callback of the single entry is heard before the listeners of the whole skeleton.
  EXPECT_THAT(heard, ElementsAre("half", "entry", "slide"));
  // The finished clip keeps its last pose.
  ExpectBone("base", {2, 0});
}

TEST_F(SkeletonTest, ALoopRepeatsItsEventsButNotForEveryPassOfALongFrame) {
  skeleton->Loop("slide");
  skeleton->Advance(3.5f);
  // In 3.5 s the loop passes the event at 1 s, its end at 2 s and the event again at 3 s.
  EXPECT_THAT(heard, ElementsAre("half", "slide", "half"));
  skeleton->Advance(3600);
  // The 1800 passes of this one step add just one completion and one event to the three already
  // heard.
  EXPECT_EQ(heard.size(), 5);
  // 3603.5 s is 1.5 s into a pass of 2 s, so leaving out the events must not shift the time.
  ExpectBone("base", {1.5f, 0});
}

TEST_F(SkeletonTest, QueuesAfterThePassAndADelay) {
  skeleton->Play("left");
  skeleton->Queue("slide", false, 0.5f);
  // "left" takes 1 s and the delay 0.5 s, so "slide" begins at 1.5 s. At 2 s it has run for half a
  // second and stands at 0.5.
  skeleton->Advance(1.25f);
  EXPECT_EQ(skeleton->Current(), "left");
  skeleton->Advance(0.75f);
  ExpectBone("base", {0.5f, 0});

  skeleton->Queue("left");
  // Play also drops what was queued, so "left" must not follow even after 10 s.
  skeleton->Play("lift");
  skeleton->Advance(10);
  EXPECT_EQ(skeleton->Current(), "lift");
}

TEST_F(SkeletonTest, MixesAndLaysTracksOverEachOther) {
  skeleton->Loop("left");
  skeleton->Advance(0.5f);
  skeleton->Play("lift").SetMix(0.4f);
  skeleton->Advance(0.1f);
  // After 0.1 of 0.4 s the new clip weighs a quarter: x is -1 * 0.75 and y is 1 * 0.25.
  ExpectBone("base", {-0.75f, 0.25f});

  skeleton->Loop("left");
  skeleton->Play("lift", false, 1);
  skeleton->Advance(0.5f);
  // Track 1 sets only y, so x still comes from the track below.
  ExpectBone("base", {-1, 1});
  skeleton->Advance(1);
  // "lift" ends after 1 s and its track lets go of the bone; "stay" is the same clip but is held.
  ExpectBone("base", {-1, 0});
  skeleton->Play("stay", false, 1);
  skeleton->Advance(5);
  ExpectBone("base", {-1, 1});
  skeleton->SetActive(false);
  // Switching the figure off clears the upper track, while the lowest one keeps its pose.
  ExpectBone("base", {-1, 0});
}

TEST_F(SkeletonTest, AimsAtAnOverriddenBoneAndMirrors) {
  skeleton->OverrideBone("goal", {3, 4});
  // The goal is 5 away in the direction (0.6, 0.8), and the tip lies 0.5 along it.
  ExpectBone("tip", {0.3f, 0.4f});
  skeleton->SetMirrored(true);
  ExpectBone("tip", {-0.3f, 0.4f});
}

TEST_F(SkeletonTest, AMissingAnimationIsReportedAndStillCompletes) {
  ExpectError("no animation \"dance\"");
  bool completed = false;
  skeleton->Play("dance").OnComplete([&] { completed = true; });
  Step();
  // Code that waits for the end of an animation would hang if a wrong name never completed.
  EXPECT_TRUE(completed);
}

TEST_F(SkeletonTest, AnAnimatorTriggerPulsesItsNodeAndLeavesItAlone) {
  const Handle<Node> node = Node::Create("button");
  node->AddComponent<Animator>()->SetTrigger("Highlighted2");
  RunFor(130ms);
  EXPECT_GT(node->LocalScale().x, 1.1f);
  RunFor(1s);
  EXPECT_EQ(node->LocalScale(), Vec3(1));
  // Once the pulse is over the animator must stop writing the scale, or it would undo this one.
  node->SetLocalScale(3);
  Step();
  EXPECT_EQ(node->LocalScale(), Vec3(3));
}

TEST_F(SkeletonTest, TheSharedRigsHaveWhatTheGameWaitsFor) {
  const std::tuple<const char*, const char*, const char*> events[] = {
      {"monster", "attack", "shoot"}, {"monster", "attack2", "over"},         {"companion", "eat", "hide"},
      {"companion", "eat_z", "hide"}, {"object", "derived_windy", "derived"}, {"object", "die", "die"},
      {"object", "open2", "open"},    {"turret", "attack", "shoot"}};
  for (const auto& [rig, animation, event] : events) {
    const auto& marks = SkeletonData::Find(rig)->FindAnimation(animation)->events;
    // Exactly one mark: with none a waiting caller would never go on, with two it would be called
    // twice.
    EXPECT_EQ(std::ranges::count(marks, event, &RigAnimation::Mark::name), 1) << rig << " " << animation;
  }
}

TEST(RigLibrary, NamesTheLineOfAFault) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(<Bone name="a" angel="3"/>)", "unknown attribute angel"},
      {R"(<Bone name="a" at="{nope}"/>)", "no parameter"},
      {R"(<Animation name="a" length="1"><Key bone="b" x="1"/></Animation>)", "no bone \"b\""},
      {R"(<Animation name="a" like="b"/>)", "no clip"},
      {R"(<Animation name="a"/>)", "needs a length"}};
  for (const auto& [element, fault] : cases) {
    const auto load = [&] {
      RigLibrary library;
      library.Add("bad.xml", std::string("<Rigs>\n<Rig name='r'>\n") + element + "</Rig></Rigs>");
      // A fault may show while adding or only when the rig is looked up, so both calls belong to
      // what is expected to throw.
      library.Find("r");
    };
    EXPECT_THAT(load, testing::ThrowsMessage<RigError>(testing::AllOf(HasSubstr("bad.xml:3:"), HasSubstr(fault))));
  }
}

}  // namespace
