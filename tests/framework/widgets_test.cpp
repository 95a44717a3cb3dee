#include "base/clock.h"
#include "base/format.h"
#include "engine/layout/templates.h"
#include "engine/render/screen.h"
#include "engine/text/label.h"
#include "framework/qv_rich_text.h"
#include "framework/screen_adaptation_util.h"
#include "platform/device.h"
#include "support/engine_test.h"

namespace {

using WidgetsTest = EngineTest;

TEST_F(WidgetsTest, TheSafeAreaFollowsTheWindowAndItsNotch) {
  const auto canvas =
      Templates::InstantiateText(R"(<Canvas><ScreenAdaptationUtil name="safe" customPatch="0 10 0 10"/></Canvas>)");
  RectTransform& safe = *canvas->Find("safe")->GetComponent<RectTransform>();
  safe.FillParent();
  const struct {
    int width, height, notch;
    Vec2 min, max;
  } cases[] = {
      {2560, 1080, 0, {55.6f, 0}, {-55.6f, 0}}, {2340, 1080, 80, {65.6f, 0}, {0, 0}}, {1024, 768, 0, {0, 0}, {0, 0}},
      {1000, 1000, 0, {0, 44.6f}, {0, -44.6f}}, {1334, 750, 0, {0, 0}, {0, 0}},
  };
  for (const auto& [width, height, notch, min, max] : cases) {
    Device::Facts().safeArea.left = notch;
    Screen::SetSize(width, height);
    Step(2);
    EXPECT_LT(glm::distance(safe.OffsetMin(), min) + glm::distance(safe.OffsetMax(), max), 0.2f) << width;
  }
}

TEST_F(WidgetsTest, EveryTimeStampTagBecomesADate) {
  const Handle<Label> label = Node::Create("label")->AddComponent<Label>();
  label->GetNode().AddComponent<QVRichText>();
  label->SetText("from <timestamp>86400</timestamp> to <timestamp>90000</timestamp><timestamp></timestamp>.");
  EXPECT_EQ(label->Text(), Format("from {0:yyyy-MM-dd HH:mm} to {1:yyyy-MM-dd HH:mm}.", Clock::ToLocal(86400'000),
                                  Clock::ToLocal(90000'000)));
}

}  // namespace
