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

TEST_F(WidgetsTest, TheSafeAreaFollowsTheWindowItsTurnAndTheNativeNotch) {
  int notch = 0;
  ScreenAdaptationUtil::nativeSafeArea = [&notch] { return notch ? Format("{0},0,0,0", notch) : std::string(); };
  const auto canvas =
      Templates::InstantiateText(R"(<Canvas><ScreenAdaptationUtil name="safe" customPatch="0 10 0 10"/></Canvas>)");
  RectTransform& safe = *canvas->Find("safe")->GetComponent<RectTransform>();
  safe.FillParent();
  using enum ScreenOrientation;
  const struct {
    int width, height, notchWidth;
    ScreenOrientation turned;
    Vec2 min, max;
  } cases[] = {
      {2560, 1080, 0, LandscapeLeft, {55.6f, 0}, {-55.6f, 0}},
      {2340, 1080, 80, LandscapeLeft, {65.6f, 0}, {0, 0}},
      {1024, 768, 0, LandscapeLeft, {0, 0}, {0, 0}},
      {1000, 1000, 0, LandscapeLeft, {0, 44.6f}, {0, -44.6f}},
      {1334, 750, 0, LandscapeLeft, {0, 0}, {0, 0}},
      // Turned the other way, the notch's margin moves to the right.
      {2340, 1080, 80, LandscapeRight, {0, 0}, {-65.6f, 0}},
      // Upright, the rectangle keeps the margins it had.
      {1080, 2340, 80, LandscapeRight, {0, 0}, {-65.6f, 0}},
  };
  for (const auto& [width, height, notchWidth, turned, min, max] : cases) {
    notch = notchWidth;
    Device::Facts().landscape = turned;
    Screen::SetSize(width, height);
    Step(10);
    EXPECT_LT(glm::distance(safe.OffsetMin(), min) + glm::distance(safe.OffsetMax(), max), 0.2f)
        << width << "x" << height << " turned " << static_cast<int>(turned);
  }
  ScreenAdaptationUtil::nativeSafeArea = {};
  Device::Facts().landscape = LandscapeLeft;
}

TEST_F(WidgetsTest, EveryTimeStampTagBecomesADate) {
  const Handle<Label> label = Node::Create("label")->AddComponent<Label>();
  label->GetNode().AddComponent<QVRichText>();
  label->SetText("from <timestamp>86400</timestamp> to <timestamp>90000</timestamp><timestamp></timestamp>.");
  EXPECT_EQ(label->Text(), Format("from {0:yyyy-MM-dd HH:mm} to {1:yyyy-MM-dd HH:mm}.", Clock::ToLocal(86400'000),
                                  Clock::ToLocal(90000'000)));
}

}  // namespace
