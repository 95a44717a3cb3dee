/*
 * Runs particle systems built from template text for set spans of engine time, then checks how
 * many particles live, where they are and how strongly they show. Two tests read the live
 * particles directly; the fade test draws into a list of its own and reads the packed vertex
 * colour.
 */
#include "engine/particles/particle_system.h"

#include "engine/canvas/canvas_group.h"
#include "engine/layout/templates.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  static Handle<ParticleSystem> Make(const std::string& attributes) {
    return Templates::InstantiateText("<ParticleSystem sprite='fx_dot' " + attributes + "/>")
        ->GetComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, ABurstWaitsFliesEndsAndComesAgainWhenEnabled) {
  const auto system = Make("delay='0.5' burst='3' life='1' direction='0' speed='100' gravity='80'");
  RunFor(400ms);
  EXPECT_TRUE(system->Particles().empty());
  RunFor(600ms);
  ASSERT_EQ(system->Particles().size(), 3);
  // Half a second after the burst, a particle has gone 100 * 0.5 = 50 across and fallen 80 * 0.5 *
  // 0.5 / 2 = 10.
  EXPECT_LT(glm::distance(system->Particles()[0].position, Vec2(50, -10)), 0.1f);
  RunFor(600ms);
  EXPECT_FALSE(system->IsPlaying());
  system->SetActive(false);
  system->SetActive(true);
  RunFor(600ms);
  EXPECT_EQ(system->Particles().size(), 3);
}

TEST_F(ParticleSystemTest, ALoopKeepsItsRateUntilItIsStopped) {
  const auto system = Make("loop='true' duration='1' rate='10' life='2'");
  // The odd 50 ms keep the count clear of the moment at which one particle is born and another
  // dies.
  RunFor(10050ms);
  EXPECT_EQ(system->Particles().size(), 20);
  system->Stop();
  RunFor(1s);
  EXPECT_EQ(system->Particles().size(), 10);
  RunFor(1100ms);
  EXPECT_FALSE(system->IsPlaying());
}

/// The alpha of the first particle as drawn, from 0 to 255.
int DrawnAlpha(ParticleSystem& system) {
  DrawList list;
  list.BeginFrame({100, 100});
  list.BeginCamera({{-1, -1}, {1, 1}}, {{0, 0}, {100, 100}}, std::nullopt);
  system.Draw(list);
  const std::vector<ScreenVertex>& vertices = list.GetFrame().vertices;
  // Alpha is the top byte of the packed colour; -1 tells "nothing drawn" from "drawn with alpha
  // 0".
  return vertices.empty() ? -1 : static_cast<int>(vertices.front().color >> 24);
}

TEST_F(ParticleSystemTest, FadesWithTheGroupsAboveItAsTheyComeChangeAndGo) {
  const Handle<Node> top = Templates::InstantiateText(
      "<Node><Node name='middle'><ParticleSystem sprite='fx_dot' burst='1' life='100' speed='0'/></Node></Node>");
  const auto system = top->GetComponentInChildren<ParticleSystem>();
  RunFor(100ms);
  EXPECT_EQ(DrawnAlpha(*system), 255);

  const Handle<CanvasGroup> outer = top->AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  // 255 * 0.5 rounds to 128, and under both groups 255 * 0.25 rounds to 64.
  EXPECT_EQ(DrawnAlpha(*system), 128);
  const Handle<CanvasGroup> inner = system->GetNode().Parent()->AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  EXPECT_EQ(DrawnAlpha(*system), 64);

  outer->DestroyComponent();
  // A destroyed component counts until its frame ends, so frames must pass first.
  RunFor(100ms);
  EXPECT_EQ(DrawnAlpha(*system), 128);
  system->GetNode().SetParent(top);
  EXPECT_EQ(DrawnAlpha(*system), 255);
}

}  // namespace
