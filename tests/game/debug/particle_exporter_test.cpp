/*
 * Checks how a particle effect becomes transparent pictures. The effect is drawn twice side by
 * side, over black and over white, and ComposeFrame works out each pixel's alpha from the
 * difference. The first tests feed it hand-made screens; the last one runs the real capture scene
 * and reads the files it writes.
 */
#include "game/debug/particle_exporter.h"

#include <filesystem>

#include "base/format.h"
#include "engine/application.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"

namespace {

using Pixel = Bitmap::Pixel;

/// A screen of one row: the left half over black, the right half over white.
Bitmap ScreenOf(const std::vector<std::pair<Pixel, Pixel>>& pairs, int extraColumns = 0) {
  Bitmap screen(static_cast<int>(pairs.size()) * 2 + extraColumns, 1);
  for (size_t i = 0; i < pairs.size(); ++i) {
    screen.At(static_cast<int>(i), 0) = pairs[i].first;
    screen.At(static_cast<int>(i + pairs.size()), 0) = pairs[i].second;
  }
  return screen;
}

// Alpha is 255 less the rise from black to white, and the colour is taken from the black half. In
// the third case red rises by 227 - 100 = 127, so alpha is 128. In the fourth it falls by 20,
// which would give 275.
TEST(ParticleFrames, CoverageComesFromTheDifferenceOfTheTwoBackgrounds) {
  const struct {
    Pixel overBlack, overWhite, written;
  } cases[] = {
      {{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}},            // nothing drawn: fully transparent
      {{200, 40, 10, 255}, {200, 40, 10, 255}, {200, 40, 10, 255}},    // the same on both: opaque
      {{100, 50, 20, 255}, {227, 177, 147, 255}, {100, 50, 20, 128}},  // half covered, colour premultiplied
      {{30, 0, 0, 255}, {10, 0, 0, 255}, {30, 0, 0, 255}},             // brighter over black: clamped to opaque
  };
  std::vector<std::pair<Pixel, Pixel>> pairs;
  for (const auto& one : cases) pairs.emplace_back(one.overBlack, one.overWhite);
  const Bitmap frame = ParticleExporter::ComposeFrame(ScreenOf(pairs));
  ASSERT_EQ(frame.width, std::ssize(cases));
  for (int i = 0; i < frame.width; ++i) EXPECT_EQ(frame.At(i, 0), cases[i].written) << "case " << i;
}

TEST(ParticleFrames, AnOddScreenLeavesItsLastColumnUnread) {
  // Half of 1081 is 540, so columns 0 to 539 are the black half, 540 to 1079 the white, and column
  // 1080 belongs to neither.
  const Bitmap frame = ParticleExporter::ComposeFrame(Bitmap(1081, 2));
  EXPECT_EQ(frame.width, 540);
  EXPECT_EQ(frame.height, 2);
}

class ParticleExport : public EngineTest {
 protected:
  // The exporter writes to relative paths, so the working directory is moved to a temporary
  // folder. The destructor moves it back before the members are destroyed, so the folder is no
  // longer in use when it goes.
  ParticleExport() { std::filesystem::current_path(folder_.Get()); }
  ~ParticleExport() override {
    std::filesystem::current_path(previous_);
    Application::SetCaptureFrameRate(0);
    Time::SetScale(1);
  }

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  Files::TempFolder folder_;
};

TEST_F(ParticleExport, TheCaptureSceneWritesARealEffectAsNumberedTransparentPictures) {
  Scene::Load("Capture");
  Step();
  const Handle<ParticleExporter> exporter = Scene::Find("ParticleExporter")->GetComponent<ParticleExporter>();
  // This is no valid picture, so decoding it further down succeeds only if the export has replaced
  // it.
  Files::Write("Puff/0002.png", "left from an earlier run");
  // The limit of 200 frames turns an export that never finishes into a failure instead of a hang.
  int frames = 0;
  while (!exporter->IsFinished() && frames++ < 200) Shot();
  ASSERT_TRUE(exporter->IsFinished());
  Shot("particle_capture_scene");

  // One picture per frame of the second the effect is given.
  const int written = exporter->CurrentIndex();
  EXPECT_NEAR(written, 60, 1);
  EXPECT_EQ(Files::List("Puff", "*.png").size(), static_cast<size_t>(written));
  const auto first = Bitmap::Decode(Files::Read("Puff/0001.png"));
  ASSERT_TRUE(first);
  // Half the screen's width, since both backgrounds share it, but its full height.
  EXPECT_EQ(first->width, 667);
  EXPECT_EQ(first->height, 750);
  EXPECT_EQ(first->At(0, 0).a, 0) << "a corner that the effect does not reach is transparent";
  ASSERT_TRUE(Bitmap::Decode(Files::Read("Puff/0002.png")));

  // The puff is at its thickest early on, in the middle, and fades out by the end.
  const auto coverage = [](const Bitmap& picture) {
    long sum = 0;
    for (const Pixel& pixel : picture.pixels) sum += pixel.a;
    return sum;
  };
  const auto early = Bitmap::Decode(Files::Read("Puff/0010.png"));
  // Numbers start at 1, so the count is also the number of the last picture: 60 gives
  // Puff/0060.png.
  const auto late = Bitmap::Decode(Files::Read(Format("Puff/{0:D04}.png", written)));
  ASSERT_TRUE(early && late);
  EXPECT_GT(coverage(*early), coverage(*late));
  EXPECT_GT(early->At(333, 375).a, 0);
}

}  // namespace
