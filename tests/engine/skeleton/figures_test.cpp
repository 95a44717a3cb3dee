/*
 * Puts animated skeletons and effect templates into the world and into a canvas, lets them run for
 * a moment and samples the screenshot where each kind should show.
 */
#include "engine/layout/templates.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "support/engine_test.h"

namespace {

// Ten world units fill the 750 pixels of the screen's height. The middle of the screen, world (0,
// 0), is pixel (667, 375).
constexpr float kPixelsPerUnit = 75;

class FiguresTest : public EngineTest {
 protected:
  FiguresTest() { Templates::InstantiateText(R"(<Camera position="0 0 -10" background="#6ab04c"/>)"); }

  // The strict order of the channels rules out the camera's background, in which green is the
  // strongest.
  static bool IsBlue(Color color) { return color.b > color.g && color.g > color.r; }
};

TEST_F(FiguresTest, AreDrawnInTheWorldAndInACanvas) {
  Templates::InstantiateText(R"(<SkeletonAnimation figure="SampleMonster" animation="idle" position="-4 0"/>)");
  const Handle<Node> canvas = Templates::InstantiateText(R"(
    <Canvas><SkeletonGraphic figure="monster" coat="#28f" size="300" animation="idle"/></Canvas>)");
  Templates::Instantiate("Puff", canvas)->SetLocalPosition({0, -250, 0});
  Templates::Instantiate("Sparkle")->SetPosition({5, 2, 0});
  Templates::Instantiate("Puff")->SetPosition({5, -2, 0});
  Templates::Instantiate("Twinkle")->SetPosition({-4, -3, 0});
  RunFor(200ms);
  const Screenshot shot = Shot("figures");
  EXPECT_TRUE(IsBlue(shot.At(667 - 4 * kPixelsPerUnit, 375 + 0.55f * kPixelsPerUnit + 20)));
  EXPECT_TRUE(IsBlue(shot.At(667 - 20, 375 + 10)));
  // The effect at (5, 2) is at pixel (1042, 525). The background's red is only about 0.42, so 0.7
  // needs something bright over it.
  EXPECT_GT(shot.At(667 + 5 * kPixelsPerUnit, 375 + 2 * kPixelsPerUnit).r, 0.7f);
  EXPECT_GT(shot.At(667 + 30, 375 - 250).r, 0.7f);
}

}  // namespace
