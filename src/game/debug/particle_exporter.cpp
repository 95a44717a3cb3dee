/*
 * Runs the export from the component's own callbacks. OnStart sets the frame rate, folder and life
 * time, OnUpdate adds up time and starts one Capture per frame until the life time has passed, and
 * Capture holds time still while it writes the picture. ComposeFrame does the pixel work and uses
 * no state of the component.
 */
#include "game/debug/particle_exporter.h"

#include "base/debug.h"
#include "base/format.h"
#include "engine/application.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "platform/files.h"

REGISTER_COMPONENT(ParticleExporter)

namespace {

constexpr float kRiseTo = 4;
constexpr float kRiseSeconds = 1.1655f;

}  // namespace

Bitmap ParticleExporter::ComposeFrame(const Bitmap& screen) {
  const int half = screen.width / 2;
  Bitmap frame(half, screen.height);
  for (int i = 0; i < half; ++i) {
    for (int r = 0; r < screen.height; ++r) {
      const Bitmap::Pixel& overBlack = screen.At(i, r);
      const Bitmap::Pixel& overWhite = screen.At(i + half, r);
      // Over black a pixel is a * C, over white a * C + (1 - a): the difference is what the effect lets through.
      const int alpha = 255 - (static_cast<int>(overWhite.r) - static_cast<int>(overBlack.r));
      // Red alone decides the coverage: 100 over black and 227 over white give 255 - 127 = 128.
      // Where white reads darker than black, as 10 against 20, the result 265 is clamped to 255.
      frame.At(i, r) = {overBlack.r, overBlack.g, overBlack.b, static_cast<std::uint8_t>(std::clamp(alpha, 0, 255))};
    }
  }
  return frame;
}

void ParticleExporter::OnStart() {
  Application::SetCaptureFrameRate(frameRate);
  particleName = particle->GetNode().Name();
  if (!Files::FolderExists(particleName)) Files::CreateFolder(particleName);
  // Read before the first Capture sets the scale to zero, since this is the value that each
  // Capture restores.
  originaltimescaleTime = Time::Scale();
  currentTime = 0;
  particle->Play();

  width = Screen::Width();
  if (width % 2 != 0) Debug::LogError(Format("屏幕宽度不是偶数{0}", width));
  halfWidth = width / 2;
  height = Screen::Height();
  finalLifeTime = manualSetLifeTime ? lifeTime : particle->Duration();
  if (move) Tweens::LocalMoveY(&particle->GetNode(), kRiseTo, kRiseSeconds);
}

void ParticleExporter::OnUpdate() {
  currentTime += Time::Delta();
  // The test includes the end, so a frame that lands exactly on the life time is still captured.
  if (finalLifeTime >= currentTime) {
    StartRoutine(Capture());
  } else if (!isFinished) {
    isFinished = true;
    Debug::Log(Format("导出{0}成功，共{1}张图片", particleName, currentIndex));
  }
}

Routine ParticleExporter::Capture() {
  Time::SetScale(0);
  // Raised before the name is built, so the first file is 0001.png.
  ++currentIndex;
  const std::string file = Format("{0}/{1:D04}.png", particleName, currentIndex);
  co_await Wait::EndOfFrame();
  {
    const Bitmap screen = Rendering::ReadScreen();
    Files::Write(file, ComposeFrame(screen).EncodePng());
  }
  Time::SetScale(originaltimescaleTime);
}
