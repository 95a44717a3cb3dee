#include "engine/render/rendering.h"

#include <algorithm>

#include "base/debug.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace Rendering {
namespace {

DrawList list;
/// Left alone at exit, when its context may be gone; only `Shutdown` deletes it.
GlDevice* device = nullptr;

void AddView(const Camera& camera) {
  const Rect view = camera.WorldRect();
  if (camera.PixelRect().Empty() || view.Empty()) return;
  list.BeginCamera(view, camera.PixelRect(), camera.background);
  const RenderQueue& queue = RenderQueue::Instance();
  for (std::size_t index = 0; index < queue.Size(); ++index) {
    Renderer* renderer = queue.At(index);
    Debug::Contain([&] {
      if (!renderer || !renderer->IsSeenBy(camera) || !renderer->WorldBounds().Overlaps(view)) return;
      list.BeginRenderer(renderer->shading);
      renderer->Draw(list);
    });
  }
}

}  // namespace

const Frame& BuildFrame() {
  RenderQueue::Instance().Sort();
  list.BeginFrame(Screen::Size());
  for (const Handle<Camera>& camera : Camera::All()) AddView(*camera);
  return list.GetFrame();
}

void DrawFrame() {
  if (!device) device = new GlDevice;
  device->Draw(BuildFrame());
}

Bitmap ReadScreen() {
  return device ? device->ReadPixels(Screen::Width(), Screen::Height()) : Bitmap(Screen::Width(), Screen::Height());
}

void Shutdown() { delete std::exchange(device, nullptr); }

Statistics LastFrame() {
  const Frame& frame = list.GetFrame();
  const auto draws = std::ranges::count_if(frame.batches, [](const Batch& batch) { return batch.indexCount > 0; });
  return {static_cast<int>(draws), static_cast<int>(frame.indices.size() / 3)};
}

}  // namespace Rendering
