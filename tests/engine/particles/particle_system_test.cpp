#include "engine/particles/particle_system.h"

#include "engine/layout/templates.h"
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
  RunFor(10050ms);
  EXPECT_EQ(system->Particles().size(), 20);
  system->Stop();
  RunFor(1s);
  EXPECT_EQ(system->Particles().size(), 10);
  RunFor(1100ms);
  EXPECT_FALSE(system->IsPlaying());
}

}  // namespace
