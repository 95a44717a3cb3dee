/*
 * Checks three widgets through a real node tree: the margins of the safe area, text cut to a
 * label's width, and time stamp tags turned into dates. Each test changes an input, such as the
 * window, the notch or the text, and reads back the rectangle or label that results.
 */
#include "base/clock.h"
#include "base/format.h"
#include "base/utf8.h"
#include "engine/layout/templates.h"
#include "engine/render/screen.h"
#include "engine/text/label.h"
#include "framework/qv_rich_text.h"
#include "framework/screen_adaptation_util.h"
#include "framework/ui_util.h"
#include "platform/device.h"
#include "support/engine_test.h"

namespace {

using WidgetsTest = EngineTest;

TEST_F(WidgetsTest, TheSafeAreaFollowsTheWindowItsTurnAndTheNativeNotch) {
  int notch = 0;
  // The lambda refers to the local notch, so the hook is emptied before the test returns. An empty
  // string stands for a device without a notch.
  ScreenAdaptationUtil::nativeSafeArea = [&notch] { return notch ? Format("{0},0,0,0", notch) : std::string(); };
  const auto canvas =
      Templates::InstantiateText(R"(<Canvas><ScreenAdaptationUtil name="safe" customPatch="0 10 0 10"/></Canvas>)");
  RectTransform& safe = *canvas->Find("safe")->GetComponent<RectTransform>();
  safe.FillParent();
  using enum ScreenOrientation;
  // A positive min and a negative max both draw the rectangle inwards.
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
  // The rows share one canvas and their order matters: the upright row expects the margins left by
  // the row before it.
  for (const auto& [width, height, notchWidth, turned, min, max] : cases) {
    notch = notchWidth;
    Device::Facts().landscape = turned;
    Screen::SetSize(width, height);
    // The margins are read only after some frames have run with the new window size.
    Step(10);
    EXPECT_LT(glm::distance(safe.OffsetMin(), min) + glm::distance(safe.OffsetMax(), max), 0.2f)
        << width << "x" << height << " turned " << static_cast<int>(turned);
  }
  ScreenAdaptationUtil::nativeSafeArea = {};
  Device::Facts().landscape = LandscapeLeft;
}

TEST_F(WidgetsTest, ATextCutToItsLabelsWidthEndsInAnEllipsis) {
  const auto canvas = Templates::InstantiateText(
      R"(<Canvas><Label name="title" size="200 30" fontSize="22" minFontSize="18" wrap="false"/></Canvas>)");
  Label& label = *canvas->Find("title")->GetComponent<Label>();
  const struct {
    std::string text;
    bool cut;
  } cases[] = {
      {"Short", false},
      {"A title far too long for the width of its label", true},
      {"一个远远超过标签宽度的非常长的邮件标题", true},
      {std::string(80, 'W'), true},
  };
  for (const auto& [text, cut] : cases) {
    UIUtil::SetTextCutToWidth(label, text);
    EXPECT_FALSE(label.Overflows()) << text;
    if (!cut) {
      EXPECT_EQ(label.Text(), text);
      continue;
    }
    // Takes the ellipsis off by its length in bytes, leaving the part of the text that was kept.
    const std::string kept = label.Text().substr(0, label.Text().size() - std::string("…").size());
    EXPECT_TRUE(label.Text().ends_with("…") && text.starts_with(kept)) << label.Text();
    // Not cut further than it needs: the next character, after any spaces, would not fit.
    const std::u32string rest = Utf8::Decode(text.substr(kept.size()));
    // Counts in whole characters, so a Chinese one is not split. If " way" was cut off, the first
    // letter is at 1, so two characters are put back: the space and the "w".
    const size_t next = rest.find_first_not_of(U' ') + 1;
    label.SetText(kept + Utf8::Encode(std::u32string_view(rest).substr(0, next)) + "…");
    EXPECT_TRUE(label.Overflows()) << label.Text();
  }
}

TEST_F(WidgetsTest, EveryTimeStampTagBecomesADate) {
  const Handle<Label> label = Node::Create("label")->AddComponent<Label>();
  // The component is in place before the text is set, and Text() then gives the converted form.
  label->GetNode().AddComponent<QVRichText>();
  label->SetText("from <timestamp>86400</timestamp> to <timestamp>90000</timestamp><timestamp></timestamp>.");
  // Tags hold seconds, ToLocal takes milliseconds. The expected text is built in local time, so
  // the test holds in any time zone; in UTC the first date is 1970-01-02 00:00. An empty tag
  // leaves nothing behind.
  EXPECT_EQ(label->Text(), Format("from {0:yyyy-MM-dd HH:mm} to {1:yyyy-MM-dd HH:mm}.", Clock::ToLocal(86400'000),
                                  Clock::ToLocal(90000'000)));
}

}  // namespace
